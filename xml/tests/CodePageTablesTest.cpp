/*
 * Checks the generated code-page tables against the pairs they were generated from and against
 * sampled reference decodings, then tests the helpers that sit beside them. LoadVectors reads a
 * vector file into per-page decode and encode maps, and CodeBytes turns a table code into the one
 * or two bytes fed to EncodingConvert. Each conversion uses a fresh converter and output buffer,
 * and its output is compared through BufferBytes. Failure messages are capped per page by a shared
 * bad counter, while every failure still counts. The later tests cover shared and derived tables,
 * the cached Macintosh Japanese encode map, HashConvert's packed buckets, Base64 decoding and the
 * bzip2 container reader.
 */
#include "CodePageTables.h"
#include "EncodingConvert.h"
#include "TestUtil.h"
#include <gtest/gtest.h>
#include <map>
#include <stdio.h>

namespace
{
// Expected mappings for one page, held in maps, so a later line for the same code replaces the
// earlier value.
struct PageVectors
{
    std::map<unsigned, unsigned> decode; // code -> unit
    std::map<unsigned, unsigned> encode; // unit -> code
};

// The pairs each table was generated from, written into the build tree by the generator.
std::map<unsigned, PageVectors> LoadVectors(const char* path = VXML_TABLE_VECTORS)
{
    std::map<unsigned, PageVectors> pages;
    FILE* f = fopen(path, "r");
    // A missing file gives an empty map, which the callers' size assertions then report as a
    // failure.
    if (!f)
        return pages;
    char kind;
    // Pairs that appear before any page header are filed under page 0.
    unsigned a, b, c, page = 0;
    char line[100];
    while (fgets(line, sizeof(line), f))
    {
        // A header line "P n x y" makes its first number the current page; the other two are read
        // only so the match count is three. Any other "kind hex hex" line adds a pair: kind 'D'
        // goes to decode, every other letter to encode, so "D 41 41" sets decode[0x41] = 0x41.
        if (sscanf(line, "P %u %u %u", &a, &b, &c) == 3)
            page = a;
        else if (sscanf(line, "%c %x %x", &kind, &a, &b) == 3)
            (kind == 'D' ? pages[page].decode[a] : pages[page].encode[a]) = b;
    }
    fclose(f);
    return pages;
}

// Codes above 0xFF go out high byte first, so 0x8140 gives 81 40 and 0x41 the single byte 41.
std::string CodeBytes(unsigned code)
{
    std::string s;
    if (code > 0xFF)
        s += (char)(code >> 8);
    s += (char)code;
    return s;
}
} // namespace

TEST(CodePageTables, EveryTableDecodesAndEncodesItsSourcePairs)
{
    auto pages = LoadVectors();
    int count = 0;
    const TableCodePage* list = GetTableCodePages(&count);
    // The compiled list and the vector file must both hold 103 pages.
    ASSERT_EQ(count, 103);
    ASSERT_EQ(pages.size(), 103u);
    for (int i = 0; i < count; i++)
    {
        unsigned cp = list[i].codePage;
        // operator[] adds an empty entry for a page the file lacks, which the next assertion
        // reports.
        const PageVectors& v = pages[cp];
        ASSERT_FALSE(v.decode.empty()) << cp;
        int bad = 0;
        for (auto& [code, unit] : v.decode)
        {
            std::string in = CodeBytes(code);
            DataBuffer out;
            EncodingConvert conv;
            conv.DecodeToUtf16(cp, reinterpret_cast<const unsigned char*>(in.data()),
                               (unsigned long)in.size(), out);
            // The expected output is the unit as UTF-16 low byte first: 0x3042 expects 42 30.
            std::string want{(char)unit, (char)(unit >> 8)};
            // Only the first three decode failures of a page are reported; the encode loop reports
            // while the running total is under six, so after many decode failures it reports none,
            // yet every failure still raises bad.
            if (BufferBytes(out) != want && bad++ < 3)
                ADD_FAILURE() << "cp " << cp << " decode " << std::hex << code << " -> "
                              << Hex(BufferBytes(out));
        }
        for (auto& [unit, code] : v.encode)
        {
            unsigned char in[2] = {(unsigned char)unit, (unsigned char)(unit >> 8)};
            DataBuffer out;
            EncodingConvert conv;
            conv.EncodeFromUtf16(cp, in, 2, out);
            if (BufferBytes(out) != CodeBytes(code) && bad++ < 6)
                ADD_FAILURE() << "cp " << cp << " encode " << std::hex << unit << " -> "
                              << Hex(BufferBytes(out));
        }
        EXPECT_EQ(bad, 0) << cp;
    }
}

TEST(CodePageTables, SampledPagesDecodeAsIconvDoes)
{
    auto pages = LoadVectors(VXML_ICONV_VECTORS);
    ASSERT_GE(pages.size(), 15u);
    for (auto& [cp, v] : pages)
    {
        int bad = 0;
        for (auto& [code, unit] : v.decode)
        {
            std::string in = CodeBytes(code);
            DataBuffer out, back;
            EncodingConvert conv;
            // This goes through the general Convert path rather than DecodeToUtf16, with 1200 as
            // the UTF-16 target.
            conv.Convert(cp, 1200, reinterpret_cast<const unsigned char*>(in.data()),
                         (unsigned long)in.size(), out);
            std::string want{(char)unit, (char)(unit >> 8)};
            if (BufferBytes(out) != want && bad++ < 3)
                ADD_FAILURE() << "cp " << cp << " code " << std::hex << code << " -> "
                              << Hex(BufferBytes(out));
            // What decodes to a character must encode to something that decodes back to it.
            conv.Convert(1200, cp, reinterpret_cast<const unsigned char*>(want.data()), 2, back);
            DataBuffer again;
            // Only the decoded unit is compared, so a page that writes a character with another
            // code than the one read still passes.
            conv.Convert(cp, 1200, back.GetData(), back.GetSize(), again);
            if (BufferBytes(again) != want && bad++ < 3)
                ADD_FAILURE() << "cp " << cp << " unit " << std::hex << unit << " does not round-trip";
        }
        EXPECT_EQ(bad, 0) << cp;
    }
}

TEST(CodePageTables, SharedAndDerivedTablesBehaveAlike)
{
    // 20261 and 20269 use the 28591 text; 51936 the 936 text.
    unsigned char e9[1] = {0xE9};
    // Byte E9 must decode to E9 00 in all three pages that share one table.
    for (unsigned cp : {20261u, 20269u, 28591u})
    {
        DataBuffer out;
        EncodingConvert conv;
        EXPECT_TRUE(conv.DecodeToUtf16(cp, e9, 1, out));
        EXPECT_EQ(Hex(BufferBytes(out)), "E9 00") << cp;
    }
    unsigned char gbkOnly[2] = {0x02, 0x4E}; // U+4E02, outside GB 2312
    DataBuffer a, b;
    EncodingConvert conv;
    EXPECT_TRUE(conv.EncodeFromUtf16(936, gbkOnly, 2, a));
    EXPECT_TRUE(conv.EncodeFromUtf16(51936, gbkOnly, 2, b));
    EXPECT_EQ(Hex(BufferBytes(a)), "81 40");
    // 51936 must write the same bytes that 936 writes for this character.
    EXPECT_EQ(BufferBytes(a), BufferBytes(b));
}

TEST(CodePageTables, MacJapaneseDecodeBuildsTheEncodeMapOnce)
{
    unsigned char kana[2] = {0x82, 0xA0}; // HIRAGANA LETTER A in both 932 and 10001
    DataBuffer out;
    EncodingConvert conv;
    // Decoding from 10001 is expected to leave its encode table cached, which the next lines read
    // back.
    EXPECT_TRUE(conv.DecodeToUtf16(10001, kana, 2, out));
    EXPECT_EQ(Hex(BufferBytes(out)), "42 30");
    HashConvert* encode = CachedEncodeTable(10001);
    ASSERT_NE(encode, nullptr);
    // Ensuring a page that is already cached must keep the same table pointer rather than building
    // a new one.
    EncodingConvert::EnsureEncodeTable(10001);
    EXPECT_EQ(CachedEncodeTable(10001), encode);
}

// Where a single byte and a pair both stand for a character, the code the page prefers is the one
// written and the one read back: in Macintosh Japanese U+2026 is 81 63 (as in 932), and the single
// byte FF, which decodes through the reversed encode map, no longer stands for it.
TEST(CodePageTables, MacJapanesePrefersThePairBothWays)
{
    // U+2026 as UTF-16 input, low byte first.
    unsigned char ellipsis[2] = {0x26, 0x20};
    DataBuffer encoded;
    EncodingConvert conv;
    EXPECT_TRUE(conv.EncodeFromUtf16(10001, ellipsis, 2, encoded));
    EXPECT_EQ(Hex(BufferBytes(encoded)), "81 63");
    DataBuffer decoded;
    EXPECT_TRUE(conv.Convert(10001, 1200, (const unsigned char*)"\x81\x63", 2, decoded));
    EXPECT_EQ(Hex(BufferBytes(decoded)), "26 20");
}

// Every character that a double-byte page writes reads back as itself.
TEST(CodePageTables, DoubleBytePagesReadBackWhatTheyWrite)
{
    int bad = 0;
    // Every nonzero BMP unit is tried on each page; units a page cannot write are skipped, and the
    // others must decode back to the same two bytes.
    for (unsigned cp : {932u, 936u, 949u, 950u, 1361u, 10001u, 51932u, 51936u, 51949u})
    {
        int written = 0;
        for (unsigned u = 1; u < 0x10000; u++)
        {
            unsigned char in[2] = {(unsigned char)u, (unsigned char)(u >> 8)};
            DataBuffer code, back;
            EncodingConvert conv;
            if (!conv.EncodeFromUtf16(cp, in, 2, code))
                continue;
            written++;
            conv.DecodeToUtf16(cp, code.GetData(), code.GetSize(), back);
            if (BufferBytes(back) != std::string((const char*)in, 2) && bad++ < 5)
                ADD_FAILURE() << "cp " << cp << " U+" << std::hex << u << " -> " << Hex(BufferBytes(code))
                              << " -> " << Hex(BufferBytes(back));
        }
        // More than 7000 written characters per page keeps a table that writes almost nothing from
        // passing.
        EXPECT_GT(written, 7000) << cp;
    }
    EXPECT_EQ(bad, 0);
}

TEST(HashConvert, KeepsPackedEntriesInOrder)
{
    HashConvert map;
    unsigned char v[256];
    // n starts nonzero so the lookup's reset to 0 shows.
    unsigned int n = 9;
    map.Insert((const unsigned char*)"ab", 2, (const unsigned char*)"x", 1); // no buckets: ignored
    map.Lookup((const unsigned char*)"ab", 2, v, &n);
    EXPECT_EQ(n, 0u);
    map.SetBucketCount(1);
    map.Insert((const unsigned char*)"ab", 2, (const unsigned char*)"1", 1);
    // A second insert under the same key leaves the first value as the one found: the lookup below
    // still gives "1".
    map.Insert((const unsigned char*)"ab", 2, (const unsigned char*)"22", 2);
    map.Insert((const unsigned char*)"c", 1, (const unsigned char*)"3", 1);
    map.Lookup((const unsigned char*)"ab", 2, v, &n);
    EXPECT_EQ(std::string((char*)v, n), "1");
    // The bucket holds all three entries, the duplicate included: 5, 6 and 4 are each key plus
    // value length plus two, with one byte more after them.
    EXPECT_EQ(map.BucketLength(0), 5u + 6u + 4u + 1u);
    // After Remove nothing is found for "ab", while "c" in the same bucket still is.
    map.Remove((const unsigned char*)"ab", 2);
    map.Lookup((const unsigned char*)"ab", 2, v, &n);
    EXPECT_EQ(n, 0u);
    map.Lookup((const unsigned char*)"c", 1, v, &n);
    EXPECT_EQ(std::string((char*)v, n), "3");
    HashConvert reversed;
    reversed.SetBucketCount(7);
    // CopyReversed files each value as a key in a map with its own bucket count, so "3" finds "c".
    map.CopyReversed(reversed);
    reversed.Lookup((const unsigned char*)"3", 1, v, &n);
    EXPECT_EQ(std::string((char*)v, n), "c");
}

TEST(ContentCoding, DecodesBase64IgnoringLineBreaks)
{
    // The cases cover CR, LF and spaces being skipped, padding ending a short group, and decoding
    // carrying on after a mid-text "=".
    struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"TWFu", "Man"}, {"TW\r\nF u", "Man"}, {"TWE=", "Ma"},
        {"TQ==", "M"},   {"TWFu=TWFu", "Man"}, {"Zm9vYmFy", "foobar"},
    };
    ContentCoding coding;
    for (auto& c : cases)
    {
        unsigned long n = 0;
        unsigned char* p = coding.DecodeBase64(c.in, (unsigned long)strlen(c.in), &n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(std::string((char*)p, n), c.out) << c.in;
        // The result is heap memory the caller releases with free.
        free(p);
    }
    // n starts at 5 so a null input visibly resets the length to 0 along with returning null.
    unsigned long n = 5;
    EXPECT_EQ(coding.DecodeBase64(nullptr, 3, &n), nullptr);
    EXPECT_EQ(n, 0u);
}

TEST(CorvitaBzip2, RefusesForeignContainers)
{
    CorvitaBzip2 bz;
    DataBuffer in, out;
    // An empty input is accepted and yields no bytes.
    EXPECT_TRUE(bz.Decompress(in, out));
    EXPECT_EQ(out.GetSize(), 0u);
    // A header that is not the container's magic is refused.
    in.Append("\x01\x02\x03\x04\x05\x00\x00\x00junk", 12);
    EXPECT_FALSE(bz.Decompress(in, out));
    DataBuffer damaged;
    // The right magic over data that is not a valid stream fails and leaves out empty.
    damaged.Append("\xE1\xA7\x94\xB3\x05\x00\x00\x00BZh9junk", 16);
    EXPECT_FALSE(bz.Decompress(damaged, out));
    EXPECT_EQ(out.GetSize(), 0u);
    // A sound container: "abc" compressed by Python's bz2 module behind the magic and stored length.
    DataBuffer sound;
    sound.Append("\xE1\xA7\x94\xB3\x03\x00\x00\x00", 8);
    sound.Append("\x42\x5A\x68\x39\x31\x41\x59\x26\x53\x59\x64\x8C\xBB\x73\x00\x00\x00\x01\x00\x38"
                 "\x00\x20\x00\x21\x98\x19\x84\x61\x77\x24\x53\x85\x09\x06\x48\xCB\xB7\x30",
                 38);
    EXPECT_TRUE(bz.Decompress(sound, out));
    EXPECT_EQ(BufferBytes(out), "abc");
    // The stored length only sizes the room: a large one is taken, and one that leaves no room for
    // the 20 bytes more is a buffer that cannot be made.
    const std::string stream(reinterpret_cast<const char*>(sound.GetData()) + 8, sound.GetSize() - 8);
    DataBuffer large;
    large.Append("\xE1\xA7\x94\xB3\x01\x00\x00\x10", 8);
    large.Append(stream.data(), (unsigned long)stream.size());
    DataBuffer roomy;
    EXPECT_TRUE(bz.Decompress(large, roomy));
    EXPECT_EQ(BufferBytes(roomy), "abc");
    DataBuffer endless;
    endless.Append("\xE1\xA7\x94\xB3\xFF\xFF\xFF\xFF", 8);
    endless.Append(stream.data(), (unsigned long)stream.size());
    // out still holds "abc" from the sound container, so a refused container leaves the buffer as
    // it was.
    EXPECT_FALSE(bz.Decompress(endless, out));
    EXPECT_EQ(BufferBytes(out), "abc");
}
