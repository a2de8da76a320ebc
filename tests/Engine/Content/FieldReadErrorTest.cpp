/*
 * Checks the exact error text for content files that give a component field a value of the wrong
 * type, size or shape. FieldKinds offers the fields, and a table pairs a field name and a JSON
 * value with the message it must cause. For each row the test wraps the value in a small object
 * tree, passes it to ContentLoader::ReadTree with a new scene and compares the text of the
 * ContentError it catches. The component and the names of Side are registered at namespace scope,
 * because the reader needs both before the first row is read.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Register.h"
#include "Engine/Tweening/Ease.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace FieldReadFixture {

enum class Side { Left = 0, Right = 1 };

// A plain record nested in a component. An error inside it extends the path by one step, as in
// span/length.
struct Span {
    float from = 0;
    float to = 1;
    static void Reflect(RecordBuilder<Span>& r) { r.Field("from", &Span::from).Field("to", &Span::to); }
};

// One field of every value kind, so each reader's refusals can be seen through a content file.
class FieldKinds : public Component {
public:
    bool b = false;
    int i = 0;
    // Narrower than i, so 300 and -1 are integers that i could hold but this field must refuse.
    uint8_t small = 0;
    float f = 0;
    std::string s;
    Side side = Side::Left;
    Vec2 v2;
    Vec3 v3;
    Quat q;
    Color c;
    LayerMask mask;
    AnimationCurve curve;
    Ptr<SceneObject> object;
    std::vector<Vec3> points;
    // The length is part of the type, so three elements are refused as a whole, while points takes
    // a list of any length and reports the index of the bad element.
    std::array<int, 2> pair{};
    Span span;
    Tweening::Ease ease;

    static void Reflect(TypeBuilder<FieldKinds>& t) {
        // These names are the keys used in the JSON and the start of the path in each message, so
        // the table depends on their spelling.
        t.Field("b", &FieldKinds::b).Field("i", &FieldKinds::i).Field("small", &FieldKinds::small)
            .Field("f", &FieldKinds::f).Field("s", &FieldKinds::s).Field("side", &FieldKinds::side)
            .Field("v2", &FieldKinds::v2).Field("v3", &FieldKinds::v3).Field("q", &FieldKinds::q)
            .Field("c", &FieldKinds::c).Field("mask", &FieldKinds::mask).Field("curve", &FieldKinds::curve)
            .Field("object", &FieldKinds::object).Field("points", &FieldKinds::points)
            .Field("pair", &FieldKinds::pair).Field("span", &FieldKinds::span).Field("ease", &FieldKinds::ease);
    }
};

}  // namespace FieldReadFixture

// The JSON below names this type as plain FieldKinds, whereas the messages for Side and Span carry
// the namespace as a prefix.
ENGINE_REGISTER(FieldReadFixture::FieldKinds, Engine::Component)

namespace {

using FieldReadFixture::Side;

// The bool exists so that its initialiser runs the registration at program start. The refusal of
// "up" lists these names in this order.
const bool sideNames = [] {
    RegisterEnum<Side>({{"left", 0}, {"right", 1}});
    return true;
}();

class FieldReadErrorTest : public TestSupport::EngineTest {};

// The whole message is compared: the checker, the fuzzer and people read these texts.
TEST_F(FieldReadErrorTest, EachValueKindRefusesWithItsOwnMessage) {
    // The value is raw JSON, so a text needs its own escaped quotes: "\"x\"" is a string and "1" a
    // number.
    struct Case {
        const char* field;
        const char* value;
        const char* message;  // after "case.json: /components/0/"
    };
    // Several rows sit just past a limit. 4294967296 is 2 to the power of 32, one more than 32
    // bits hold; in [0, 32] layer 0 passes and the error names index 1; -9.3e18 lies below even
    // the smallest 64-bit integer, yet must be reported as out of range for int32.
    const Case cases[] = {
        {"b", "1", "b: expected true or false, found an integer"},
        {"i", "null", "i: expected an integer, found null"},
        {"i", "2.5", "i: expected an integer, found 2.5"},
        {"small", "300", "small: the integer 300 is out of range for uint8"},
        {"small", "-1", "small: the integer -1 is out of range for uint8"},
        {"i", "1e20", "i: the integer 1e+20 is out of range for int32"},
        {"i", "-9.3e18", "i: the integer -9.3e+18 is out of range for int32"},
        {"f", "\"x\"", "f: expected a number, found a text"},
        {"s", "3", "s: expected a text, found an integer"},
        {"v2", "[1]", "v2: expected [x, y], found an array of 1 elements"},
        {"v2", "{}", "v2: expected [x, y], found an object"},
        {"v3", "[1, \"a\", 3]", "v3/1: expected a number, found a text"},
        {"q", "[1, 2]", "q: expected Euler angles [x, y, z] in degrees, found an array of 2 elements"},
        {"c", "\"#12\"", "c: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"#12\""},
        {"c", "[1, 2]", "c: expected a colour [r, g, b] or [r, g, b, a], found an array of 2 elements"},
        {"c", "[1, 2, 3, 4, 5]", "c: expected a colour [r, g, b] or [r, g, b, a], found an array of 5 elements"},
        {"side", "\"up\"", "side: \"up\" is not a value of FieldReadFixture.Side (left, right)"},
        {"side", "5", "side: 5 is not a value of FieldReadFixture.Side"},
        {"side", "true", "side: expected the name of a value of FieldReadFixture.Side, found a boolean"},
        {"mask", "-1", "mask: a layer mask must fit in 32 bits"},
        {"mask", "4294967296", "mask: a layer mask must fit in 32 bits"},
        {"mask", "\"Some\"", "mask: expected a list of layer names, found a text"},
        {"mask", "[\"NoSuchLayer\"]", "mask/0: unknown layer \"NoSuchLayer\""},
        {"mask", "[0, 32]", "mask/1: unknown layer 32"},
        {"curve", "1", "curve: expected a list of keys, found an integer"},
        {"curve", "[[0]]", "curve/0: expected a key [time, value] or [time, value, in, out], found an array of 1 elements"},
        {"curve", "[[0, 1], {\"time\": 1, \"slope\": 2}]", "curve/1/slope: unknown key field (time, value, in, out)"},
        {"curve", "[{\"time\": \"soon\"}]", "curve/0/time: expected a number, found a text"},
        {"curve", "[\"k\"]", "curve/0: expected a key, found a text"},
        {"object", "3", "object: expected a reference (a path, an asset name or {\"template\": name}), found an integer"},
        {"points", "{}", "points: expected an array, found an object"},
        {"points", "[[1, 2, 3], [1]]", "points/1: expected [x, y, z], found an array of 1 elements"},
        {"pair", "[1, 2, 3]", "pair: expected exactly 2 elements"},
        {"pair", "[1, false]", "pair/1: expected an integer, found a boolean"},
        {"span", "1", "span: expected an object of FieldReadFixture.Span, found an integer"},
        {"span", "{\"from\": 0, \"length\": 1}", "span/length: unknown field \"length\""},
        {"ease", "3", "ease: an ease is written as its name, for example \"OutQuad\""},
        {"ease", "\"Sideways\"", "ease: unknown ease \"Sideways\""},
    };
    for (const Case& c : cases) {
        // The raw string ends with the opening quote of the field name. For i and 2.5 the
        // component becomes {"$type": "FieldKinds", "i": 2.5}; as the only component it has index
        // 0, hence /components/0/ in each message.
        const std::string json = std::string(R"({"name": "T", "components": [{"$type": "FieldKinds", ")") + c.field +
                                 "\": " + c.value + "}]}";
        // A new scene per row keeps whatever a failed read leaves behind away from the next row.
        Scene aside("Aside", false);
        try {
            ContentLoader::ReadTree(json, "case.json", aside);
            // Reading without an exception is the failure here. It is recorded without ending the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << "no error for " << json;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("case.json: /components/0/") + c.message) << json;
        }
    }
}

}  // namespace
