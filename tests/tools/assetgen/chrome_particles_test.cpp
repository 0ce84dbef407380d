// The seven particle lists: well-formed lists in the engine's particle format, every key known
// and of its documented type, their textures in the pack, and emitters that emit.
#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>
#include <string>

#include "pack_files.h"

using namespace packtest;

namespace {

// Each kind stands for one plist tag: string, real, integer, or an array of four reals for a
// colour. The tag must match exactly, so a whole number under a Real key still has to be written
// as a real.
enum class Kind { String, Real, Integer, Color };

// The keys of docs/particles.md and their types.
const std::map<std::string, Kind>& keys() {
    // Built once, on the first call. A key used by a list but absent here is reported as unknown,
    // so a new key has to be added with its kind.
    static const std::map<std::string, Kind> k = {{"format", Kind::String},
                                                  {"texture", Kind::String},
                                                  {"blend", Kind::String},
                                                  {"duration", Kind::Real},
                                                  {"emissionRate", Kind::Real},
                                                  {"burstCount", Kind::Integer},
                                                  {"maxParticles", Kind::Integer},
                                                  {"lifetime", Kind::Real},
                                                  {"lifetimeVariance", Kind::Real},
                                                  {"sourceVarianceX", Kind::Real},
                                                  {"sourceVarianceY", Kind::Real},
                                                  {"speed", Kind::Real},
                                                  {"speedVariance", Kind::Real},
                                                  {"angle", Kind::Real},
                                                  {"angleVariance", Kind::Real},
                                                  {"gravityX", Kind::Real},
                                                  {"gravityY", Kind::Real},
                                                  {"startSize", Kind::Real},
                                                  {"startSizeVariance", Kind::Real},
                                                  {"endSize", Kind::Real},
                                                  {"endSizeVariance", Kind::Real},
                                                  {"startSpin", Kind::Real},
                                                  {"startSpinVariance", Kind::Real},
                                                  {"endSpin", Kind::Real},
                                                  {"endSpinVariance", Kind::Real},
                                                  {"startColor", Kind::Color},
                                                  {"startColorVariance", Kind::Color},
                                                  {"endColor", Kind::Color},
                                                  {"endColorVariance", Kind::Color}};
    return k;
}

// Real and Integer values both end up in numbers as doubles. Colours are checked during parsing
// but not kept. A key missing from the list is missing here too, and at() throws for it, so
// callers ask count() first where a key is optional.
struct Values {
    std::map<std::string, std::string> strings;
    std::map<std::string, double> numbers;
};

// Parses one list, failing the test on anything the engine would refuse.
Values parse(const std::string& name) {
    Values v;
    pugi::xml_document doc;
    const auto result = doc.load_file(packPath(name).c_str());
    // The checks here do not stop the parse. With a missing file, pugixml hands back null nodes,
    // the loop below runs zero times and the caller gets empty Values.
    EXPECT_TRUE(result) << name << ": " << result.description();
    const auto dict = doc.child("plist").child("dict");
    EXPECT_TRUE(dict) << name << ": no <plist><dict>";
    // Keys and values alternate as siblings in a flat dict. Stepping to the next sibling named key
    // passes over the value between them.
    for (auto key = dict.child("key"); key; key = key.next_sibling("key")) {
        const std::string k = key.text().get();
        // Takes the next sibling whatever its tag. A key at the very end with no value gives a
        // null node whose name is empty, so the tag check below fails for it.
        const auto value = key.next_sibling();
        const auto known = keys().find(k);
        if (known == keys().end()) {
            // Records the failure and goes on, so one run reports every unknown key of the list.
            ADD_FAILURE() << name << ": unknown key " << k;
            continue;
        }
        const std::string tag = value.name();
        switch (known->second) {
            case Kind::String:
                EXPECT_EQ(tag, "string") << name << " " << k;
                v.strings[k] = value.text().get();
                break;
            case Kind::Real:
                EXPECT_EQ(tag, "real") << name << " " << k;
                v.numbers[k] = value.text().as_double();
                break;
            case Kind::Integer:
                EXPECT_EQ(tag, "integer") << name << " " << k;
                v.numbers[k] = value.text().as_int();
                break;
            case Kind::Color: {
                EXPECT_EQ(tag, "array") << name << " " << k;
                // Only real children are counted. An array of three reals and one integer gives 3
                // and fails the check for 4 below, even if the integer is a valid 0 or 1.
                int n = 0;
                for (auto r = value.child("real"); r; r = r.next_sibling("real")) {
                    const double c = r.text().as_double();
                    EXPECT_GE(c, 0) << name << " " << k;
                    EXPECT_LE(c, 1) << name << " " << k;
                    ++n;
                }
                EXPECT_EQ(n, 4) << name << " " << k;
                break;
            }
        }
    }
    return v;
}

TEST(ChromeParticles, EveryListParsesWithKnownKeysAndItsTexture) {
    for (const char* name :
         {"LC_Part_1.plist", "Tap_Part_2.plist", "LC_Part_3.plist", "LC_Part_2.plist",
          "BG_Part_1.plist", "Spark_Part_1.plist", "Tap_Part_3.plist"}) {
        const Values v = parse(name);
        // A list without a format key compares as an empty string and fails.
        EXPECT_EQ(v.strings.count("format") ? v.strings.at("format") : "", "tp-particles-1")
            << name;
        // The blend key is optional and a list without it counts as normal; any other value must
        // be one of the two names.
        const std::string blend = v.strings.count("blend") ? v.strings.at("blend") : "normal";
        EXPECT_TRUE(blend == "normal" || blend == "additive") << name;
        // Has to stop the test, since at() on the next line would throw without the key. The lists
        // after this one are then not checked.
        ASSERT_TRUE(v.strings.count("texture")) << name;
        EXPECT_TRUE(readPng(packPath(v.strings.at("texture")))) << name << ": texture missing";
        // A missing count or rate stands for 0, so a list with neither key fails while one with
        // either above 0 passes.
        const double burst = v.numbers.count("burstCount") ? v.numbers.at("burstCount") : 0;
        const double rate = v.numbers.count("emissionRate") ? v.numbers.at("emissionRate") : 0;
        EXPECT_GT(burst + rate, 0) << name << " emits nothing";
        // A missing lifetime passes as 1; one that is written must be above 0.
        EXPECT_GT(v.numbers.count("lifetime") ? v.numbers.at("lifetime") : 1, 0) << name;
    }
}

TEST(ChromeParticles, ConfettiRunsUntilRemovedAndBurstsEnd) {
    // The celebration confetti runs until the scene removes it; every burst ends by itself,
    // so a finished effect draws nothing.
    EXPECT_EQ(parse("BG_Part_1.plist").numbers.at("duration"), -1);
    for (const char* name : {"LC_Part_1.plist", "Tap_Part_2.plist", "LC_Part_3.plist",
                             "LC_Part_2.plist", "Spark_Part_1.plist", "Tap_Part_3.plist"}) {
        const Values v = parse(name);
        ASSERT_TRUE(v.numbers.count("duration")) << name;
        // Above 0 rules out the endless -1 used by the confetti, and the limit of 1 keeps each
        // burst short. The duration key itself is required here, as no default is assumed for it.
        EXPECT_GT(v.numbers.at("duration"), 0) << name;
        EXPECT_LE(v.numbers.at("duration"), 1) << name;
    }
}

}  // namespace
