#include "App/ArtGen/Icons.h"

namespace ArtGen {

namespace {
constexpr double kPi = 3.14159265358979323846;

const Rgba kOutline = Hex("#2A1E14");

// A top-to-bottom blend between two colours over [top, bottom].
std::function<Rgba(V2)> Vertical(Rgba top, Rgba bottom, double y0, double y1) {
    return [top, bottom, y0, y1](V2 p) { return Mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0, 1.0)); };
}

// Paints the shape over a dark outline `outline` pixels wide.
void Outlined(Image& img, const Shape& s, Rgba colour, double outline = 4) {
    img.Fill(Grow(s, outline), kOutline);
    img.Fill(s, colour);
}
void Outlined(Image& img, const Shape& s, const std::function<Rgba(V2)>& colour, double outline = 4) {
    img.Fill(Grow(s, outline), kOutline);
    img.Fill(s, colour);
}

Image Coin() {
    Image img(128, 128);
    const V2 c{64, 64};
    img.Fill(Circle(c, 60), Hex("#8A5A12"));
    img.Fill(Circle(c, 56), Vertical(Hex("#FFE680"), Hex("#E09A1C"), 8, 120));
    img.Fill(Arc(c, 42, 3, 0, 2 * kPi), Hex("#B87414", 0.9));
    img.Fill(Circle(c, 38), Vertical(Hex("#FFD84A"), Hex("#F0A828"), 26, 102));
    // An embossed star in the middle.
    std::vector<V2> star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 11.0 : 26.0;
        const double a = -kPi / 2 + i * kPi / 5;
        star.push_back(c + V2{std::cos(a), std::sin(a)} * r);
    }
    std::vector<V2> shadowStar;
    for (const V2& p : star) shadowStar.push_back(p + V2{0, 3});
    img.Fill(Polygon(shadowStar), Hex("#B87414"));
    img.Fill(Polygon(star), Hex("#FFF3B0"));
    // A highlight along the upper left rim.
    img.Fill(Arc(c, 50, 2.5, kPi * 1.05, kPi * 1.45), Hex("#FFFFFF", 0.75));
    return img;
}

Image Sword() {
    Image img(128, 128);
    // Drawn upright, then turned 45 degrees: blade tip to the upper right.
    const double turn = kPi / 4;
    const V2 c{64, 64};
    auto at = [&](V2 local) { return c + Rotate(local, turn); };
    const std::vector<V2> blade = {at({0, -58}), at({9, -44}), at({9, 16}), at({-9, 16}), at({-9, -44})};
    Outlined(img, Polygon(blade), Hex("#DDE6EE"));
    img.Fill(Polygon({at({0, -54}), at({3, -44}), at({3, 14}), at({0, 14})}), Hex("#FFFFFF", 0.8));
    Outlined(img, Box(at({0, 20}), {26, 6}, 3, turn), Hex("#C8901E"));
    Outlined(img, Box(at({0, 36}), {6, 13}, 3, turn), Hex("#6B3F1E"));
    Outlined(img, Circle(at({0, 53}), 8), Hex("#E0A82A"));
    return img;
}

Image Bow() {
    Image img(128, 128);
    const V2 c{40, 64};
    // The stave: an arc bulging to the left, the string straight down its ends.
    const double from = -kPi * 0.38, to = kPi * 0.38;
    const V2 top = c + V2{std::cos(from), std::sin(from)} * 54;
    const V2 bottom = c + V2{std::cos(to), std::sin(to)} * 54;
    img.Fill(Capsule(top, bottom, 3.5), kOutline);
    img.Fill(Capsule(top, bottom, 1.6), Hex("#F2EEE0"));
    Outlined(img, Arc(c, 54, 6, from, to), Hex("#A8642A"));
    img.Fill(Arc(c, 54, 2, from + 0.1, to - 0.1), Hex("#D4914A"));
    // The arrow across it.
    const double y = 64;
    Outlined(img, Capsule({18, y}, {104, y}, 3), Hex("#8A5A30"), 3);
    Outlined(img, Polygon({{122, y}, {100, y - 10}, {104, y}, {100, y + 10}}), Hex("#C8D2DA"), 3);
    Outlined(img, Polygon({{8, y - 10}, {26, y - 10}, {32, y}, {14, y}}), Hex("#E05050"), 3);
    Outlined(img, Polygon({{8, y + 10}, {26, y + 10}, {32, y}, {14, y}}), Hex("#E05050"), 3);
    return img;
}

Image Lock() {
    Image img(128, 128);
    Outlined(img, Arc({64, 54}, 26, 7, kPi, 2 * kPi), Hex("#B8C2CC"));
    Outlined(img, Capsule({38, 54}, {38, 64}, 7), Hex("#B8C2CC"));
    Outlined(img, Capsule({90, 54}, {90, 64}, 7), Hex("#B8C2CC"));
    Outlined(img, Box({64, 86}, {40, 32}, 8), Vertical(Hex("#FFD24A"), Hex("#D08A18"), 54, 118));
    img.Fill(Box({64, 60}, {34, 3}, 2), Hex("#FFF0A0", 0.8));
    img.Fill(Circle({64, 80}, 9), kOutline);
    img.Fill(Polygon({{58, 84}, {70, 84}, {73, 104}, {55, 104}}), kOutline);
    return img;
}

Image Hand() {
    Image img(128, 128);
    // A pointing hand, index finger up; drawn as one outlined silhouette so the parts do not
    // show seams, then the knuckle creases.
    const Rgba skin = Hex("#FFFFFF");
    Shape palm = Box({66, 88}, {26, 24}, 12);
    Shape index = Capsule({54, 18}, {54, 74}, 10);
    Shape middle = Capsule({72, 62}, {74, 74}, 10);
    Shape ring = Capsule({88, 66}, {88, 78}, 9);
    Shape thumb = Capsule({40, 84}, {28, 66}, 9);
    Shape hand = Union(Union(Union(palm, index), Union(middle, ring)), thumb);
    img.Fill(Grow(hand, 5), kOutline);
    img.Fill(hand, Vertical(skin, Hex("#E4E8EE"), 10, 116));
    img.Fill(Capsule({64, 70}, {64, 80}, 1.6), Hex("#9AA4B0"));
    img.Fill(Capsule({81, 72}, {81, 82}, 1.6), Hex("#9AA4B0"));
    img.Fill(Capsule({48, 86}, {60, 96}, 1.6), Hex("#9AA4B0"));
    // A cuff.
    Outlined(img, Box({68, 116}, {24, 7}, 3), Hex("#3A7BF2"), 4);
    return img;
}

// The boat badge; `ready` rings it in gold (the launch button that is selected).
Image Badge(bool ready) {
    Image img(128, 128);
    const V2 c{64, 64};
    img.Fill(Circle(c, 62), kOutline);
    if (ready) img.Fill(Arc(c, 58, 4, 0, 2 * kPi), Hex("#FFD24A"));
    const double r = ready ? 53 : 57;
    img.Fill(Circle(c, r), Vertical(Hex("#6FC3FF"), Hex("#2A78C8"), 8, 120));
    img.Fill(Subtract(Circle(c, r), Box({64, 40}, {60, 52})), Hex("#1F5E9E"));
    // Sail and mast.
    Outlined(img, Capsule({64, 24}, {64, 80}, 3), Hex("#6B3F1E"), 3);
    Outlined(img, Polygon({{68, 26}, {98, 72}, {68, 72}}), Hex("#FFFFFF"), 3);
    Outlined(img, Polygon({{60, 36}, {60, 72}, {38, 72}}), Hex("#F2EEE0"), 3);
    // Hull.
    Outlined(img, Polygon({{24, 80}, {104, 80}, {90, 100}, {38, 100}}), Hex("#A8642A"), 3);
    img.Fill(Box({64, 86}, {36, 2}), Hex("#D4914A"));
    return img;
}

Image BoatBadge() { return Badge(false); }
Image BoatReady() { return Badge(true); }

// A white rounded rectangle for 9-slicing: 24 px corners, a faint top sheen and a darker lip at
// the bottom, tinted by the button's colour.
Image Button() {
    Image img(96, 96);
    img.Fill(Box({48, 50}, {46, 44}, 22), Hex("#000000", 0.28));
    img.Fill(Box({48, 46}, {46, 44}, 22), Vertical(Hex("#FFFFFF"), Hex("#D6DCE4"), 2, 90));
    img.Fill(Box({48, 26}, {38, 14}, 14), Hex("#FFFFFF", 0.45));
    return img;
}

// Only the border of the button shape (a frame to lay over a picture or a highlight).
Image ButtonFrame() {
    Image img(96, 96);
    Shape outer = Box({48, 48}, {46, 46}, 22);
    img.Fill(Subtract(outer, Box({48, 48}, {40, 40}, 16)), Hex("#FFFFFF"));
    return img;
}

// A soft round shadow: black, alpha falling off as a smooth bell to nothing at the edge.
Image Shadow() {
    Image img(128, 128);
    img.Paint([](V2 p) {
        const double r = Len(p - V2{64, 64}) / 62.0;
        const double t = std::clamp(1 - r, 0.0, 1.0);
        const double a = t * t * (3 - 2 * t);
        return Rgba{0, 0, 0, 0.85 * a};
    });
    return img;
}

Image Gear() {
    Image img(128, 128);
    const V2 c{64, 64};
    Shape gear = Circle(c, 38);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        gear = Union(gear, Box(c + V2{std::cos(a), std::sin(a)} * 44, {11, 9}, 3, a));
    }
    gear = Subtract(gear, Circle(c, 16));
    Outlined(img, gear, Vertical(Hex("#F4F6F8"), Hex("#B8C2CC"), 8, 120));
    return img;
}

Image Speaker() {
    Image img(128, 128);
    Shape body = Union(Box({30, 64}, {14, 16}, 3), Polygon({{34, 50}, {66, 24}, {66, 104}, {34, 78}}));
    Outlined(img, body, Hex("#FFFFFF"));
    Outlined(img, Arc({62, 64}, 24, 5, -kPi / 4, kPi / 4), Hex("#FFFFFF"));
    Outlined(img, Arc({62, 64}, 44, 5, -kPi / 4, kPi / 4), Hex("#FFFFFF"));
    return img;
}

Image Vibration() {
    Image img(128, 128);
    Outlined(img, Box({64, 64}, {22, 40}, 8), Hex("#FFFFFF"));
    img.Fill(Box({64, 60}, {15, 28}, 3), Hex("#5A6470"));
    img.Fill(Circle({64, 96}, 4), Hex("#5A6470"));
    for (int side : {-1, 1}) {
        Outlined(img, Capsule({64 + side * 34.0, 44}, {64 + side * 34.0, 84}, 3.5), Hex("#FFFFFF"), 3);
        Outlined(img, Capsule({64 + side * 46.0, 52}, {64 + side * 46.0, 76}, 3.5), Hex("#FFFFFF"), 3);
    }
    return img;
}
}  // namespace

std::vector<Icon> Icons() {
    return {
        {"Coin", "a gold coin with a star", Coin},
        {"Sword", "a sword, tip up and right", Sword},
        {"Bow", "a bow with a nocked arrow", Bow},
        {"Lock", "a padlock", Lock},
        {"Hand", "the tutorial's pointing hand", Hand},
        {"BoatBadge", "a round badge with a sail boat", BoatBadge},
        {"BoatReady", "the boat badge ringed in gold (the selected launch)", BoatReady},
        {"Button", "a white rounded button, 24 px corners for slicing", Button},
        {"ButtonFrame", "the border of the button shape, for slicing", ButtonFrame},
        {"Shadow", "a soft round blob shadow", Shadow},
        {"Gear", "the settings gear", Gear},
        {"Sound", "a loudspeaker", Speaker},
        {"Vibration", "a vibrating phone", Vibration},
    };
}

}  // namespace ArtGen
