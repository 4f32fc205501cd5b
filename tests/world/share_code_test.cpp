// Share codes: every level goes file -> code -> file unchanged, and a bad code is refused with a
// message that says what is wrong with it, whatever was done to it.
#include "world/share_code.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "world/track_builder.h"
#include "world/track_json.h"

namespace sl {
namespace {

std::vector<std::string> levelFiles() {
    std::vector<std::string> out;
    for (const char* mode : {"ground", "sky"})
        for (int i = 0; i < 20; ++i) out.push_back(levelFilePath(mode, i));
    return out;
}

TrackSpec readLevel(const std::string& file) {
    TrackSpec spec;
    std::string error;
    EXPECT_TRUE(readTrackFile(file, trackDisplayName(file), spec, error)) << error;
    return spec;
}

std::string codeOf(const std::string& bytes) {
    return sealedShareCode(bytes);
}

// The bytes inside a code (its checksum left off).
std::string bytesOf(const std::string& code) {
    std::string bytes;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : code) {
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        buffer = (buffer << 6) | static_cast<uint32_t>(std::strchr(alphabet, c) - alphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    return bytes.substr(0, bytes.size() - 4);
}

TEST(ShareCode, EveryLevelGoesFileToCodeToFileUnchanged) {
    std::string lengths;
    for (const std::string& file : levelFiles()) {
        TrackSpec original = readLevel(file);
        std::string code = shareCode(original);
        TrackSpec back;
        std::string error;
        ASSERT_TRUE(readShareCode(code, back, error)) << file << ": " << error;
        EXPECT_EQ(trackJson(back), trackJson(original)) << file;
        EXPECT_EQ(trackVersion(back), trackVersion(original)) << file;
        EXPECT_EQ(shareCode(back), code) << file;
        EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        lengths += trackDisplayName(file) + " " + std::to_string(code.size()) + "\n";
    }
    EXPECT_LE(shareCode(readLevel(levelFilePath("ground", 0))).size(), 600u);
    std::printf("share code lengths:\n%s", lengths.c_str());
}

TEST(ShareCode, NumbersThatAreNoHundredthsComeBackBitForBit) {
    TrackSpec spec = readLevel(levelFilePath("ground", 0));
    spec.pieces[1].rise = 2.71828f;
    spec.pieces[2].length = 12.345678f;
    spec.items[0].offset = 1e-3f;
    spec.par = {31.7f, 39.6f};
    TrackSpec back;
    std::string error;
    ASSERT_TRUE(readShareCode(shareCode(spec), back, error)) << error;
    EXPECT_EQ(back.pieces[1].rise, 2.71828f);
    EXPECT_EQ(back.pieces[2].length, 12.345678f);
    EXPECT_EQ(back.items[0].offset, 1e-3f);
    EXPECT_EQ(back.par.twoStars, 39.6f);
    EXPECT_EQ(trackJson(back), trackJson(spec));
}

TEST(ShareCode, BadCodesAreRefusedWithAMessageThatSaysWhy) {
    const std::string good = shareCode(readLevel(levelFilePath("ground", 0)));
    std::string flipped = good;
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    const std::string inner = bytesOf(good);
    const size_t half = good.size() / 2 - (good.size() / 2 % 4 == 1 ? 1 : 0);
    // Format 1, a track with a theme (meadow) and a width (11 m), then what each case puts after it;
    // pieces are 2.7 m long.
    const std::string head = std::string("\x01\x0c\x00\xb0\x22", 5);
    struct Case {
        std::string name, code, error;
    };
    const std::vector<Case> cases = {
        {"empty", "", "the track code is empty"},
        {"only spaces", "  \n ", "the track code is empty"},
        {"a character no code has", good.substr(0, 10) + "%" + good.substr(11),
         "a character no code has ('%' at position 11)"},
        {"a non-ASCII byte", good.substr(0, 4) + "\xc3\xa9" + good.substr(4), "a control or non-ASCII byte"},
        {"huge", std::string(kMaxShareCodeLength + 1, 'A'), "too long to be one (8193 characters"},
        {"one character", "A", "cut short"},
        {"cut to a few characters", good.substr(0, 6), "cut short"},
        {"cut in the middle", good.substr(0, half), "checksum does not match"},
        {"one character changed", flipped, "checksum does not match"},
        {"a newer format", codeOf("\x02" + inner.substr(1)), "format this game does not know (2)"},
        {"an unknown track field", codeOf(std::string("\x01\x40", 2)), "damaged: track: unknown field #6"},
        {"an unknown theme", codeOf(std::string("\x01\x04\x09", 3)), "damaged: theme: unknown theme #9"},
        {"an unknown piece", codeOf(head + std::string("\x01\x0c\xb8\x08\x00", 5)),
         "damaged: pieces[0].type: unknown piece #12"},
        {"an unknown piece field", codeOf(head + std::string("\x01\x80\x04\xb8\x08\x00", 6)),
         "damaged: pieces[0]: unknown field #5"},
        {"an unknown item", codeOf(head + std::string("\x01\x00\xb8\x08\x01\x1f\x00", 7)),
         "damaged: items[0].kind: unknown item #31"},
        {"more pieces than the code holds", codeOf(head + std::string("\x64\x00\xb8\x08", 4)),
         "damaged: pieces: the code ends before its 100 entries"},
        {"more pieces than a track may have", codeOf(head + std::string("\xc9\x01", 2)),
         "damaged: pieces: expected at most 200, the code says 201"},
        {"an endless number", codeOf(head + std::string(12, '\xff')), "a number longer than any track has"},
        {"not a number", codeOf(head + std::string("\x01\x00\x01\x00\x00\xc0\x7f\x00", 8)),
         "damaged: pieces[0].length: not a number"},
        {"bytes after the last item", codeOf(head + std::string("\x01\x00\xb8\x08\x00\x00", 6)),
         "damaged: track: bytes after its last item"},
        {"a name with a control character", codeOf(std::string("\x01\x0d\x02\x41\x07\x00\xb8\x08", 8)),
         "damaged: name: not a text"},
        {"a name in an overlong form", codeOf(std::string("\x01\x0d\x02\xc1\x81\x00\xb8\x08", 8)),
         "damaged: name: not a text"},
        {"a name with a surrogate", codeOf(std::string("\x01\x0d\x03\xed\xa0\x80\x00\xb8\x08", 9)),
         "damaged: name: not a text"},
        // Well formed, but no track a level file may hold: the level reader says so.
        {"a piece too long", codeOf(head + std::string("\x01\x00\x80\x9f\x49\x00", 6)),
         "shared track: pieces[0].length: expected 0.5 to 2000 metres"},
        {"a curve without a turn", codeOf(head + std::string("\x01\x01\xb8\x08\x00", 5)),
         "shared track: pieces[0].turn: a curve needs a turn in degrees"},
        {"an item on a piece the track lacks", codeOf(head + std::string("\x01\x00\xb8\x08\x01\x00\x07", 7)),
         "shared track: items[0].piece: there is no piece 7 (the track has 1)"},
    };
    for (const Case& c : cases) {
        TrackSpec spec;
        spec.name = "untouched";
        std::string error;
        EXPECT_FALSE(readShareCode(c.code, spec, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": got \"" << error << "\"";
        EXPECT_EQ(spec.name, "untouched") << c.name;
    }
}

TEST(ShareCode, ACodeAroundSpacesAndLineBreaksStillReads) {
    const std::string code = shareCode(readLevel(levelFilePath("sky", 4)));
    TrackSpec spec;
    std::string error;
    EXPECT_TRUE(readShareCode("  " + code + "\r\n", spec, error)) << error;
    EXPECT_EQ(spec.name, "Sky Gauntlet");
}

TEST(ShareCode, ANameBeyondAsciiComesBack) {
    TrackSpec spec = readLevel(levelFilePath("ground", 0));
    spec.name = "Pi\u00f1a \u20ac \U0001F3C1";  // a letter, a sign and a flag past U+FFFF
    TrackSpec back;
    std::string error;
    ASSERT_TRUE(readShareCode(shareCode(spec), back, error)) << error;
    EXPECT_EQ(back.name, spec.name);
}

// A seeded mutation fuzzer over the 40 levels' codes: characters changed, dropped, doubled and cut
// off, and the bytes inside changed with the checksum made to match, so the reading gets past the
// checksum into every field. No code may crash, hang or yield a track the level reader refuses.
TEST(ShareCode, MutatedCodesAreRefusedOrReadAsTracksTheGameCanLay) {
    std::mt19937 rng(20240611u);
    std::vector<std::string> codes;
    for (const std::string& file : levelFiles()) codes.push_back(shareCode(readLevel(file)));
    auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % std::max<size_t>(n, 1)); };
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_%= ";
    int accepted = 0, refused = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string code = codes[pick(codes.size())];
        const int how = static_cast<int>(rng() % 6);
        if (how == 0) {
            for (int k = 0, n = 1 + static_cast<int>(rng() % 4); k < n; ++k)
                code[pick(code.size())] = alphabet[pick(alphabet.size())];
        } else if (how == 1) {
            code.erase(pick(code.size()), 1 + pick(8));
        } else if (how == 2) {
            size_t at = pick(code.size());
            code.insert(at, code.substr(at, 1 + pick(40)));
        } else if (how == 3) {
            code.resize(pick(code.size()));
        } else {
            // Inside the checksum: change, drop or repeat bytes and seal the code again.
            std::string bytes = bytesOf(code);
            for (int k = 0, n = 1 + static_cast<int>(rng() % 3); k < n; ++k) {
                size_t at = pick(bytes.size());
                if (how == 4)
                    bytes[at] = static_cast<char>(rng() & 0xff);
                else if (rng() % 2)
                    bytes.erase(at, 1 + pick(4));
                else
                    bytes.insert(at, bytes.substr(at, 1 + pick(6)));
            }
            code = codeOf(bytes);
        }
        TrackSpec spec;
        std::string error;
        if (!readShareCode(code, spec, error)) {
            EXPECT_FALSE(error.empty());
            ++refused;
            continue;
        }
        ++accepted;
        TrackSpec again;
        ASSERT_TRUE(parseTrack(trackJson(spec), "again", again, error)) << code << ": " << error;
        ASSERT_EQ(layTrack(spec).size(), spec.pieces.size()) << code;
    }
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 10000);
}

// The level reader under the same treatment: a level file's text with characters changed, dropped
// and cut off is refused with a message or read as a track that lays out.
TEST(TrackFile, MutatedLevelFilesAreRefusedOrRead) {
    std::mt19937 rng(7u);
    std::vector<std::string> texts;
    for (const std::string& file : levelFiles()) texts.push_back(trackJson(readLevel(file)));
    const std::string pieces = "0123456789.-+eE{}[],:\" truefalsn";
    for (int round = 0; round < 5000; ++round) {
        std::string text = texts[rng() % texts.size()];
        for (int k = 0, n = 1 + static_cast<int>(rng() % 4); k < n; ++k) {
            size_t at = rng() % text.size();
            if (rng() % 3 == 0)
                text.erase(at, 1 + rng() % 6);
            else
                text[at] = pieces[rng() % pieces.size()];
        }
        if (rng() % 8 == 0) text.resize(rng() % text.size());
        TrackSpec spec;
        std::string error;
        if (parseTrack(text, "fuzzed.json", spec, error))
            ASSERT_EQ(layTrack(spec).size(), spec.pieces.size());
        else
            ASSERT_EQ(error.rfind("fuzzed.json: ", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace sl
