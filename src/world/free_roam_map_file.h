#pragma once
// The free-roam map as data: connected roads laid piece by piece, free-standing ramps, hills, water
// with a jump over it, the gift places and the car's start. Read from assets/maps/freeroam.json; see
// assets/maps/README.md for the format.
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace sl {

// A point of the map with a heading (yaw in degrees; 0 faces -Z, positive turns left).
struct MapPose {
    Vec3 position{0.f};
    float heading = 0.f;
};

enum class MapRiseProfile { Smooth, Kicker, Landing };

struct MapRoadPiece {
    float length = 30.f;
    float turn = 0.f;  // degrees, positive left
    float rise = 0.f;  // metres gained over the piece
    float bank = 0.f;  // degrees
    bool gap = false;  // no road here: the car jumps it
    MapRiseProfile profile = MapRiseProfile::Smooth;
    float speed = 0.f;  // the autopilot's speed hint in km/h; 0: from the shape
};

struct MapRoad {
    std::string name;
    MapPose start;
    float width = 12.f;
    std::vector<MapRoadPiece> pieces;
};

struct MapRamp {
    MapPose pose;
    Vec3 size{8.f, 2.f, 12.f};  // width, height, length
};

struct MapHill {
    Vec3 position{0.f};
    float radius = 40.f;
    float height = 8.f;
};

// Two curved walls facing each other across a flat floor; the car rides up one and rolls back.
struct MapHalfPipe {
    MapPose pose;        // the centre of the floor; the heading runs across the pipe
    float width = 14.f;  // along the pipe
    float radius = 7.f;  // of each wall's curve
    float floor = 10.f;  // flat length between the walls
};

struct MapWater {
    MapPose pose;
    Vec2 size{40.f, 30.f};  // across, along the heading
    MapPose rescue;         // where a car that lands in the water is put back
};

struct MapSpec {
    std::string name;
    Vec2 ground{600.f, 600.f};  // grass centred on the origin, walled round
    MapPose spawn;
    std::vector<MapRoad> roads;
    std::vector<MapRamp> ramps;
    std::vector<MapHill> hills;
    std::vector<MapWater> water;
    std::vector<MapHalfPipe> halfPipes;
    std::vector<MapPose> gifts;
    int trees = 0, rocks = 0;  // scattered clear of the roads
    std::string route;         // the road the autopilot drives
};

// Reads a map file; false with `error` naming the file (as `shownName`) and the field.
bool readMapFile(const std::string& path, const std::string& shownName, MapSpec& out, std::string& error);
// The same from JSON text (tests).
bool parseMap(const std::string& text, const std::string& shownName, MapSpec& out, std::string& error);

// The game's free-roam map file.
std::string freeRoamMapPath();

// The game's map, read from freeRoamMapPath(). When it cannot be read the error goes to the log and
// open grass with the start and three gift places stands in, so free roam still works.
MapSpec loadFreeRoamMap();

}  // namespace sl
