#pragma once
#include <string>
#include <vector>

// The standard pictures of the game, taken offscreen while the scripted player plays: each is
// a PNG in `folder`, named after what it shows.
struct GalleryOptions {
    std::string folder;
    int width = 540;   // the upright window; the landscape picture swaps the two
    int height = 960;
    bool trace = false;  // the player's actions on stderr
};

struct GalleryPicture {
    const char* file;
    const char* shows;
};

// The pictures in the order they are taken, with what each shows.
const std::vector<GalleryPicture>& GalleryPictures();

// Plays the sessions that lead to the pictures, each in an application and a data folder of its
// own (after a prepared save where a picture needs one), and writes every picture. Needs that
// no application is running. Returns the files written; `why` says what went wrong when one is
// missing.
std::vector<std::string> WriteGallery(const GalleryOptions& options, std::string* why);
