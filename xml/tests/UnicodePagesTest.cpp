// Conversions between every two Unicode pages under every error action, on generated texts with
// bad sequences at their start, in their middle and at their end (gen_unicode_vectors.py; the
// expected bytes come from Python's codecs).
#include "EncodingConvert.h"
#include "TestUtil.h"
#include "UnicodeForms.h"
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

namespace
{
struct Vector
{
    std::string seed;
    unsigned long from, to;
    std::string input;
    std::vector<unsigned long> kept;
    bool hasExpected;
    std::string expected;
    bool bad;
};

std::string FromHex(const std::string& hex)
{
    std::string out;
    if (hex == "-")
        return out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += (char)strtoul(hex.substr(i, 2).c_str(), nullptr, 16);
    return out;
}

std::vector<Vector> LoadVectors()
{
    std::vector<Vector> vectors;
    FILE* f = fopen(VXML_UNICODE_VECTORS, "r");
    if (!f)
        return vectors;
    static char line[65536];
    while (fgets(line, sizeof line, f))
    {
        char seed[32], input[16384], kept[16384], expected[16384];
        unsigned long from, to;
        int bad;
        if (sscanf(line, "%31s %lu %lu %16383s %16383s %16383s %d", seed, &from, &to, input, kept, expected,
                   &bad) != 7)
            continue;
        Vector v{seed,
                 from,
                 to,
                 FromHex(input),
                 {},
                 strcmp(expected, "-") != 0 || to != 65000,
                 FromHex(expected),
                 bad != 0};
        if (strcmp(kept, "-") != 0)
            for (char* p = strtok(kept, "."); p; p = strtok(nullptr, "."))
                v.kept.push_back(strtoul(p, nullptr, 16));
        vectors.push_back(v);
    }
    fclose(f);
    return vectors;
}

// The characters of a text in a Unicode page, read leniently: what an error action wrote between
// them is read as whatever it makes, and bytes that make nothing are passed over one by one.
std::vector<unsigned long> Characters(unsigned long page, const std::string& text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    std::vector<unsigned long> chars;
    if (page == 1200 || page == 1201)
    {
        for (size_t i = 0; i + 2 <= n; i += 2)
            chars.push_back(page == 1200 ? p[i] | (p[i + 1] << 8) : (p[i] << 8) | p[i + 1]);
    }
    else if (page == 65005 || page == 65006)
    {
        for (size_t i = 0; i + 4 <= n; i += 4)
            chars.push_back(
                page == 65005 ? p[i] | (p[i + 1] << 8) | (p[i + 2] << 16) | ((unsigned long)p[i + 3] << 24)
                              : ((unsigned long)p[i] << 24) | (p[i + 1] << 16) | (p[i + 2] << 8) | p[i + 3]);
    }
    else if (page == 65001)
    {
        for (size_t i = 0; i < n;)
        {
            size_t len = p[i] < 0x80   ? 1
                         : p[i] < 0xC2 ? 0
                         : p[i] < 0xE0 ? 2
                         : p[i] < 0xF0 ? 3
                         : p[i] < 0xF5 ? 4
                                       : 0;
            if (len && i + len <= n && IsLegalUtf8(p + i, (int)len))
            {
                unsigned long c = len == 1 ? p[i] : p[i] & (0x7F >> len);
                for (size_t k = 1; k < len; k++)
                    c = (c << 6) | (p[i + k] & 0x3F);
                chars.push_back(c);
                i += len;
            }
            else
                i++;
        }
    }
    else if (page == 65000)
    {
        DataBuffer in, units;
        in.Append(text.data(), (unsigned long)n);
        Utf7ToUtf16(in, units);
        return Characters(1200, BufferBytes(units));
    }
    return chars;
}

bool InOrder(const std::vector<unsigned long>& kept, const std::vector<unsigned long>& got)
{
    size_t k = 0;
    for (size_t i = 0; i < got.size() && k < kept.size(); i++)
        if (got[i] == kept[k])
            k++;
    return k == kept.size();
}
} // namespace

// Every character that converts comes out, in order, whatever the error action does with the bad
// sequences around it; the answer is false exactly when the input held one. Where the action
// writes nothing, and for texts without bad sequences, the bytes are Python's.
TEST(EncodingConvert, UnicodePagesKeepEveryCharacterThatConverts)
{
    std::vector<Vector> vectors = LoadVectors();
    ASSERT_GT(vectors.size(), 1000u) << VXML_UNICODE_VECTORS;
    struct
    {
        unsigned long action, fallback;
    } actions[] = {{0, 0}, {1, 0}, {2, 0}, {6, 0}, {6, 65001}, {6, 1201}, {7, 0}};
    int cases = 0, failures = 0;
    for (const Vector& v : vectors)
        for (auto& a : actions)
        {
            cases++;
            Converted r = ConvertUnder(a.action, a.fallback, v.from, v.to, v.input);
            bool ok = r.ok;
            const std::string& got = r.bytes;
            std::string why;
            if (v.from == v.to)
            {
                if (!ok || got != v.input)
                    why = "the same page is not appended unchanged";
            }
            else
            {
                // The UTF-7 writer takes a U+FEFF at the front of the UTF-16 text it is given for
                // that text's mark, even when the input's own mark went before it.
                std::vector<unsigned long> kept = v.kept;
                if (v.to == 65000 && !kept.empty() && kept[0] == 0xFEFF)
                    kept.erase(kept.begin());
                std::vector<unsigned long> chars = Characters(v.to, got);
                if (ok == v.bad)
                    why += ok ? " true with a bad sequence;" : " false without a bad sequence;";
                if (!InOrder(kept, chars))
                    why += " characters lost or out of order;";
                // UTF-7 has no bad sequence that every reader drops alike: there only the order holds.
                if (!v.bad || (a.action == 0 && v.from != 65000))
                {
                    if (v.hasExpected ? got != v.expected : chars != kept)
                        why += " not what Python's codecs give;";
                }
            }
            if (!why.empty() && ++failures <= 20)
                ADD_FAILURE() << "seed " << v.seed << " (gen_unicode_vectors.py OUT "
                              << strtoull(v.seed.c_str(), nullptr, 10) / 100000 << " makes it): " << v.from
                              << "->" << v.to << " action " << a.action << " fallback " << a.fallback << ":"
                              << why << "\n  input " << Hex(v.input) << "\n  output " << Hex(got);
        }
    EXPECT_EQ(failures, 0) << "of " << cases << " cases";
    printf("%d conversions of %d texts\n", cases, (int)vectors.size());
}
