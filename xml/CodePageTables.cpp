// Stored code-page tables: loading, the process-wide caches and the hashed code map.
#include "CodePageTables.h"
#include "EncodingConvert.h"
#include <bzlib.h>
#include <new>
#include <stdlib.h>
#include <string.h>

// ---------------------------------------------------------------- the table code pages

static const TableCodePage kTablePages[] = {
    {37, false, 269, 283},     {437, false, 269, 283},    {500, false, 269, 283},
    {708, false, 269, 283},    {720, false, 269, 283},    {737, false, 269, 283},
    {775, false, 269, 283},    {850, false, 269, 283},    {852, false, 269, 283},
    {855, false, 269, 283},    {857, false, 269, 283},    {858, false, 269, 283},
    {860, false, 269, 283},    {861, false, 269, 283},    {862, false, 269, 283},
    {863, false, 269, 283},    {864, false, 269, 283},    {865, false, 269, 283},
    {866, false, 269, 283},    {869, false, 269, 283},    {870, false, 269, 283},
    {874, false, 269, 283},    {875, false, 269, 283},    {1026, false, 269, 283},
    {1047, false, 269, 283},   {1140, false, 269, 283},   {1141, false, 269, 283},
    {1142, false, 269, 283},   {1143, false, 269, 283},   {1144, false, 269, 283},
    {1145, false, 269, 283},   {1146, false, 269, 283},   {1147, false, 269, 283},
    {1148, false, 269, 283},   {1149, false, 269, 283},   {1250, false, 269, 283},
    {1251, false, 269, 283},   {1252, false, 269, 283},   {1253, false, 269, 283},
    {1254, false, 269, 283},   {1255, false, 269, 283},   {1256, false, 269, 283},
    {1257, false, 269, 283},   {1258, false, 269, 283},   {10000, false, 269, 283},
    {10004, false, 269, 283},  {10005, false, 269, 283},  {10006, false, 269, 283},
    {10007, false, 269, 283},  {10010, false, 269, 283},  {10017, false, 269, 283},
    {10021, false, 269, 283},  {10029, false, 269, 283},  {10079, false, 269, 283},
    {10081, false, 269, 283},  {10082, false, 269, 283},  {20105, false, 269, 283},
    {20106, false, 269, 283},  {20107, false, 269, 283},  {20108, false, 269, 283},
    {20127, false, 269, 283},  {20261, false, 269, 283},  {20269, false, 269, 283},
    {20273, false, 269, 283},  {20277, false, 269, 283},  {20278, false, 269, 283},
    {20280, false, 269, 283},  {20284, false, 269, 283},  {20285, false, 269, 283},
    {20290, false, 269, 283},  {20297, false, 269, 283},  {20420, false, 269, 283},
    {20423, false, 269, 283},  {20424, false, 269, 283},  {20838, false, 269, 283},
    {20866, false, 269, 283},  {20871, false, 269, 283},  {20880, false, 269, 283},
    {20905, false, 269, 283},  {20924, false, 269, 283},  {21025, false, 269, 283},
    {21866, false, 269, 283},  {28591, false, 269, 283},  {28592, false, 269, 283},
    {28593, false, 269, 283},  {28594, false, 269, 283},  {28595, false, 269, 283},
    {28596, false, 269, 283},  {28597, false, 269, 283},  {28598, false, 269, 283},
    {28599, false, 269, 283},  {28603, false, 269, 283},  {28605, false, 269, 283},
    {38598, false, 269, 283},  {932, true, 7669, 4919},   {936, true, 7649, 7649},
    {949, true, 7669, 7669},   {950, true, 7649, 7649},   {1361, true, 7669, 7669},
    {10001, true, 4919, 4919}, {51932, true, 4919, 4919}, {51936, true, 7649, 7649},
    {51949, true, 7669, 7669},
};
// Number of entries in kTablePages; each cache array below has one slot per entry, at the same
// index.
static const int kTablePageCount = (int)(sizeof(kTablePages) / sizeof(kTablePages[0]));

// Per code page, the built maps, null until an Ensure function below builds them. The Cached
// functions only read these slots and do not build anything.
static HashConvert* s_encodeCache[kTablePageCount];
static HashConvert* s_decodeMapCache[kTablePageCount];
static UnicodeLookup* s_decodeLookupCache[kTablePageCount];

// Linear search that returns the index of the first entry whose codePage matches, or -1 if none
// does. Every lookup and cache function goes through it.
static int TableIndex(unsigned long codePage)
{
    for (int i = 0; i < kTablePageCount; i++)
        if (kTablePages[i].codePage == codePage)
            return i;
    return -1;
}

const TableCodePage* FindTableCodePage(unsigned long codePage)
{
    int i = TableIndex(codePage);
    return i < 0 ? nullptr : &kTablePages[i];
}

// count must point to writable storage. It receives the number of entries in the returned array.
const TableCodePage* GetTableCodePages(int* count)
{
    *count = kTablePageCount;
    return kTablePages;
}

HashConvert* CachedEncodeTable(unsigned long codePage)
{
    int i = TableIndex(codePage);
    return i < 0 ? nullptr : s_encodeCache[i];
}

HashConvert* CachedDecodeMap(unsigned long codePage)
{
    int i = TableIndex(codePage);
    return i < 0 ? nullptr : s_decodeMapCache[i];
}

UnicodeLookup* CachedDecodeLookup(unsigned long codePage)
{
    int i = TableIndex(codePage);
    return i < 0 ? nullptr : s_decodeLookupCache[i];
}

// ---------------------------------------------------------------- HashConvert

HashConvert::HashConvert() : m_asciiIdentity(false), m_bucketCount(0), m_buckets(nullptr) {}

HashConvert::~HashConvert()
{
    Clear();
}

// Any earlier entries are dropped first. If count is 0 or calloc fails, m_bucketCount stays 0, and
// Insert, Remove and Lookup then return without doing anything.
void HashConvert::SetBucketCount(unsigned long count)
{
    Clear();
    if (!count)
        return;
    m_buckets = static_cast<unsigned char**>(calloc(count, sizeof(unsigned char*)));
    if (m_buckets)
        m_bucketCount = count;
}

void HashConvert::Clear()
{
    for (unsigned long i = 0; i < m_bucketCount; i++)
        free(m_buckets[i]);
    free(m_buckets);
    m_buckets = nullptr;
    m_bucketCount = 0;
}

// Reads up to the first four key bytes as a little-endian number and takes it modulo the bucket
// count. For example, key {0x41, 0x01} with 283 buckets gives 0x0141 = 321, and 321 % 283 = 38.
// Callers check that m_bucketCount is not zero before calling.
unsigned long HashConvert::BucketOf(const unsigned char* key, unsigned int keyLen) const
{
    unsigned long word = 0;
    for (unsigned int i = 0; i < keyLen && i < 4; i++)
        word |= (unsigned long)key[i] << (8 * i);
    return word % m_bucketCount;
}

// A bucket is a run of entries, each laid out as [keyLen][key][valueLen][value], ended by a zero
// byte. Insert never stores a key of length 0, so that zero byte can only be the terminator. The
// result counts the terminator and is 0 for a missing bucket. For example, a single entry with a
// 2-byte key and a 1-byte value gives n = 3, then 5, and the result is 6.
unsigned long HashConvert::BucketLength(unsigned long bucket) const
{
    if (bucket >= m_bucketCount || !m_buckets[bucket])
        return 0;
    const unsigned char* p = m_buckets[bucket];
    unsigned long n = 0;
    while (p[n])
    {
        n += 1 + p[n];
        n += 1 + p[n];
    }
    return n + 1;
}

// Appends the new entry without checking whether the key is already present. Lookup returns the
// first match, so an older entry for the same key stays in effect unless it is removed first.
void HashConvert::Insert(const unsigned char* key, unsigned int keyLen, const unsigned char* value,
                         unsigned int valueLen)
{
    if (!m_bucketCount || !key || keyLen < 1 || keyLen > 255 || valueLen > 255 || (valueLen && !value))
        return;
    unsigned long b = BucketOf(key, keyLen);
    unsigned long old = BucketLength(b);
    unsigned long used = old ? old - 1 : 0;
    // The extra 3 bytes hold the two length bytes and the new terminator. If malloc fails, the
    // bucket is left unchanged.
    unsigned char* block = static_cast<unsigned char*>(malloc(used + keyLen + valueLen + 3));
    if (!block)
        return;
    if (used)
        memcpy(block, m_buckets[b], used);
    unsigned char* w = block + used;
    *w++ = (unsigned char)keyLen;
    memcpy(w, key, keyLen);
    w += keyLen;
    *w++ = (unsigned char)valueLen;
    if (valueLen)
        memcpy(w, value, valueLen);
    w += valueLen;
    *w = 0;
    free(m_buckets[b]);
    m_buckets[b] = block;
}

// Removes every entry whose key matches. The new block is given the old length, which is always
// enough because removal can only shrink the bucket. If malloc fails, nothing is removed.
void HashConvert::Remove(const unsigned char* key, unsigned int keyLen)
{
    if (!m_bucketCount || !key || !keyLen)
        return;
    unsigned long b = BucketOf(key, keyLen);
    if (!m_buckets[b])
        return;
    unsigned long length = BucketLength(b);
    unsigned char* kept = static_cast<unsigned char*>(malloc(length));
    if (!kept)
        return;
    unsigned long w = 0;
    const unsigned char* p = m_buckets[b];
    while (*p)
    {
        unsigned int kl = p[0];
        unsigned int vl = p[1 + kl];
        unsigned int entry = 2 + kl + vl;
        if (!(kl == keyLen && memcmp(p + 1, key, keyLen) == 0))
        {
            memcpy(kept + w, p, entry);
            w += entry;
        }
        p += entry;
    }
    free(m_buckets[b]);
    // When no entries are left, the bucket goes back to null, so BucketLength and Lookup treat it
    // as empty.
    if (w)
    {
        kept[w] = 0;
        m_buckets[b] = kept;
    }
    else
    {
        free(kept);
        m_buckets[b] = nullptr;
    }
}

// value must have room for 255 bytes, the largest value Insert accepts. A valueLen of 0 on return
// means the key was not found or its stored value was empty.
void HashConvert::Lookup(const unsigned char* key, unsigned int keyLen, unsigned char* value,
                         unsigned int* valueLen) const
{
    *valueLen = 0;
    if (!m_bucketCount || !key || !keyLen)
        return;
    const unsigned char* p = m_buckets[BucketOf(key, keyLen)];
    if (!p)
        return;
    while (*p)
    {
        unsigned int kl = p[0];
        unsigned int vl = p[1 + kl];
        if (kl == keyLen && memcmp(p + 1, key, keyLen) == 0)
        {
            memcpy(value, p + 2 + kl, vl);
            *valueLen = vl;
            return;
        }
        p += 2 + kl + vl;
    }
}

unsigned int HashConvert::GetMaxKeyLength() const
{
    unsigned int longest = 0;
    for (unsigned long b = 0; b < m_bucketCount; b++)
        for (const unsigned char* p = m_buckets[b]; p && *p; p += 2 + p[0] + p[1 + p[0]])
            if (p[0] > longest)
                longest = p[0];
    return longest;
}

// Inserts each pair into target with key and value swapped. Pairs with an empty value are skipped
// because Insert would reject an empty key anyway. target must already have buckets. If two keys
// share the same value, target ends up with duplicate keys, and the one copied first is what
// Lookup returns.
void HashConvert::CopyReversed(HashConvert& target) const
{
    for (unsigned long b = 0; b < m_bucketCount; b++)
    {
        const unsigned char* p = m_buckets[b];
        if (!p)
            continue;
        while (*p)
        {
            unsigned int kl = p[0];
            unsigned int vl = p[1 + kl];
            if (vl)
                target.Insert(p + 2 + kl, vl, p + 1, kl);
            p += 2 + kl + vl;
        }
    }
}

UnicodeLookup::UnicodeLookup()
{
    memset(m_units, 0, sizeof(m_units));
}

// Index 0 keeps the 0 set by the constructor. A value is used only when it is exactly 2 bytes,
// read little-endian; a missing value or one of any other length leaves 0. With m_asciiIdentity
// set, bytes 1 to 127 map to themselves without consulting the map.
void FillUnicodeLookup(const HashConvert& map, UnicodeLookup& lookup)
{
    for (int b = 1; b < 256; b++)
    {
        if (map.m_asciiIdentity && b <= 127)
        {
            lookup.m_units[b] = (unsigned short)b;
            continue;
        }
        unsigned char key = (unsigned char)b, value[256];
        unsigned int length = 0;
        map.Lookup(&key, 1, value, &length);
        lookup.m_units[b] = length == 2 ? (unsigned short)(value[0] | (value[1] << 8)) : 0;
    }
}

// ---------------------------------------------------------------- base64 and the container

unsigned char* ContentCoding::DecodeBase64(const char* text, unsigned long length, unsigned long* outLength)
{
    if (outLength)
        *outLength = 0;
    if (!text || !length || !outLength)
        return nullptr;
    // Each 4 characters yield 3 bytes, plus 4 bytes of slack. For example, a length of 10 gives 6
    // + 1 + 4 = 11 bytes, which the n < room check then keeps writes within. The caller frees the
    // result with free.
    unsigned long room = (length / 4) * 3 + ((length % 4) * 3) / 4 + 4;
    unsigned char* out = static_cast<unsigned char*>(malloc(room));
    if (!out)
        return nullptr;
    unsigned long bits = 0, n = 0;
    int bitCount = 0;
    for (unsigned long i = 0; i < length; i++)
    {
        char c = text[i];
        if (c == '=' || c == 0)
            break;
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else
            continue; // line breaks, blanks and any other stray character carry no bits
        // Each character adds 6 bits. Once at least 8 are pending, the top 8 of them become the
        // next byte, and the rest carry into the next step. For example, two characters give 12
        // bits: one byte is written and 4 bits carry over.
        bits = (bits << 6) | (unsigned long)v;
        bitCount += 6;
        if (bitCount >= 8)
        {
            bitCount -= 8;
            if (n < room)
                out[n++] = (unsigned char)(bits >> bitCount);
        }
    }
    *outLength = n;
    return out;
}

static const unsigned long kContainerMagic = 0xB394A7E1UL;

bool CorvitaBzip2::Decompress(const DataBuffer& in, DataBuffer& out)
{
    const unsigned char* p = in.GetData();
    unsigned long n = in.GetSize();
    if (!n)
    {
        out.SetSize(0);
        return true;
    }
    if (!p || n < 8)
        return false;
    // The header is a little-endian magic word followed by a little-endian stored length, and the
    // bzip2 stream starts at byte 8. Empty input counts as success with empty output.
    unsigned long magic = p[0] | (p[1] << 8) | (p[2] << 16) | ((unsigned long)p[3] << 24);
    if (magic != kContainerMagic)
        return false;
    unsigned long stored = p[4] | (p[5] << 8) | (p[6] << 16) | ((unsigned long)p[7] << 24);
    // Room for the stored length and 20 more must be a size a buffer can have.
    if (stored > 0xFFFFFFFFUL - 20)
        return false;
    unsigned long room = stored + 20;
    if (!out.EnsureCapacity(room))
        return false;
    out.SetSize(0);
    // destLen goes in as the buffer's room and comes back as the number of bytes the decompressor
    // wrote.
    unsigned int destLen = room;
    int status =
        BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(out.GetData()), &destLen,
                                   const_cast<char*>(reinterpret_cast<const char*>(p + 8)), n - 8, 0, 0);
    // A damaged stream yields nothing rather than whatever the decompressor left behind, and says so.
    if (status != BZ_OK)
        destLen = 0;
    // The size is clamped to the capacity, so it never exceeds what EnsureCapacity provided.
    out.SetSize(destLen > out.GetCapacity() ? out.GetCapacity() : destLen);
    return status == BZ_OK;
}

// ---------------------------------------------------------------- loading

bool EncodingConvert::LoadTableText(const char* text, HashConvert* map, bool encode)
{
    if (!text || !*text || !map)
        return false;
    // The first character is a flag: 'x' means the base64 that follows is stored as is, and any
    // other character means it is the container read by Decompress.
    bool compressed = text[0] != 'x';
    ContentCoding coding;
    unsigned long length = 0;
    unsigned char* block = coding.DecodeBase64(text + 1, (unsigned long)strlen(text + 1), &length);
    if (!block || !length)
    {
        free(block);
        return false;
    }
    DataBuffer encoded;
    encoded.TakeBlock(block, length);
    DataBuffer records;
    if (compressed)
    {
        CorvitaBzip2 bzip;
        // The result is not checked here. A failed decompression leaves records empty, which the
        // size check below turns into a false return.
        bzip.Decompress(encoded, records);
    }
    else
        records.Append(encoded.GetData(), encoded.GetSize());
    if (!records.GetSize())
        return false;
    const unsigned char* p = records.GetData();
    // The first record byte switches on ASCII identity for FillUnicodeLookup. The second selects
    // the layout of the rest: 'd' is an overlay, which a decoding load skips while still returning
    // true.
    map->m_asciiIdentity = p[0] == 'a';
    if (records.GetSize() < 2)
        return true;
    if (p[1] == 'd')
    {
        if (encode)
            ReadTableOverlay(p + 2, records.GetSize() - 2, map);
    }
    else
        ReadTableRecords(p + 2, records.GetSize() - 2, map, encode);
    return true;
}

// The unit is always stored little-endian, and a double-byte code is stored high byte first. When
// encoding, the unit is the key and the code is the value; when decoding, the two are swapped.
static void InsertPair(HashConvert* map, bool encode, unsigned long code, bool doubleByte,
                       unsigned short unit)
{
    unsigned char codeBytes[2], unitBytes[2] = {(unsigned char)unit, (unsigned char)(unit >> 8)};
    unsigned int codeLen;
    if (doubleByte)
    {
        codeBytes[0] = (unsigned char)(code >> 8);
        codeBytes[1] = (unsigned char)code;
        codeLen = 2;
    }
    else
    {
        codeBytes[0] = (unsigned char)code;
        codeLen = 1;
    }
    if (encode)
        map->Insert(unitBytes, 2, codeBytes, codeLen);
    else
        map->Insert(codeBytes, codeLen, unitBytes, 2);
}

// Two delta-coded sections. The first holds 3-byte records (a code delta byte and a 16-bit
// little-endian unit delta) and ends at a zero byte. The second holds 4-byte records (16-bit code
// and unit deltas) and ends at two zero bytes. The sums wrap at 8 and 16 bits. For example,
// records {0x41,0x41,0x00} then {0x01,0x01,0x00} give code 0x41 with unit 0x41, then code 0x42
// with unit 0x42.
void EncodingConvert::ReadTableRecords(const unsigned char* p, unsigned long size, HashConvert* map,
                                       bool encode)
{
    unsigned long i = 0;
    unsigned long code = 0, unit = 0;
    while (i < size && p[i] != 0)
    {
        // A truncated record ends the whole load, and pairs already inserted stay in the map.
        if (i + 3 > size)
            return;
        code = (code + p[i]) & 0xFF;
        unit = (unit + (p[i + 1] | (p[i + 2] << 8))) & 0xFFFF;
        InsertPair(map, encode, code, false, (unsigned short)unit);
        i += 3;
    }
    // Skips the zero byte that ends the single-byte section. The running sums then restart from 0
    // for the double-byte section.
    i++;
    code = 0;
    unit = 0;
    while (i + 2 <= size && (p[i] | p[i + 1]) != 0)
    {
        if (i + 4 > size)
            return;
        code = (code + (p[i] | (p[i + 1] << 8))) & 0xFFFF;
        unit = (unit + (p[i + 2] | (p[i + 3] << 8))) & 0xFFFF;
        InsertPair(map, encode, code, true, (unsigned short)unit);
        i += 4;
    }
}

// Works on an encode map keyed by unit and has three sections. The first lists 2-byte units to
// delete and ends at two zero bytes. The second holds 3-byte records of one code byte and a unit,
// and ends at a zero byte. The third holds 4-byte records of two code bytes and a unit.
void EncodingConvert::ReadTableOverlay(const unsigned char* p, unsigned long size, HashConvert* map)
{
    unsigned long i = 0;
    while (i + 2 <= size && (p[i] | p[i + 1]) != 0)
    {
        map->Remove(p + i, 2);
        i += 2;
    }
    i += 2;
    while (i < size && p[i] != 0)
    {
        if (i + 3 > size)
            return;
        // The unit is removed before the insert so that the new code replaces the old one rather
        // than sitting behind it, where Lookup would not reach it.
        map->Remove(p + i + 1, 2);
        map->Insert(p + i + 1, 2, p + i, 1);
        i += 3;
    }
    i++;
    while (i + 2 <= size && (p[i] | p[i + 1]) != 0)
    {
        if (i + 4 > size)
            return;
        map->Remove(p + i + 2, 2);
        map->Insert(p + i + 2, 2, p + i, 2);
        i += 4;
    }
}

// If the stored pieces cannot be joined, the map is left with whatever it held before, which is
// empty when called from the builders below.
static void LoadDoubleByteText(unsigned long codePage, HashConvert* map, bool encode)
{
    StringBuffer joined;
    if (JoinStoredDoubleByteText(codePage, joined))
        EncodingConvert::LoadTableText(joined.GetString(), map, encode);
}

// The map goes into the cache before it is loaded. If loading fails, an empty map stays cached,
// and EnsureEncodeTable does not try again.
static HashConvert* BuildEncodeMap(int index)
{
    const TableCodePage& page = kTablePages[index];
    HashConvert* map = new (std::nothrow) HashConvert();
    if (!map)
        return nullptr;
    s_encodeCache[index] = map;
    map->SetBucketCount(page.encodeBuckets);
    if (!page.doubleByte)
        EncodingConvert::LoadTableText(GetStoredSingleByteText(page.codePage), map, true);
    else
    {
        LoadDoubleByteText(page.codePage, map, true);
        // For this one page, the overlay is applied on top of the base text loaded just above.
        if (page.codePage == 10001)
            EncodingConvert::LoadTableText(GetStoredOverlayText(), map, true);
    }
    return map;
}

// Does nothing for a code page that is not in kTablePages or whose encode map is already built.
void EncodingConvert::EnsureEncodeTable(unsigned long codePage)
{
    int index = TableIndex(codePage);
    if (index < 0 || s_encodeCache[index])
        return;
    BuildEncodeMap(index);
}

void EncodingConvert::EnsureDecodeTable(unsigned long codePage)
{
    int index = TableIndex(codePage);
    if (index < 0)
        return;
    const TableCodePage& page = kTablePages[index];
    // A single-byte page decodes through a flat UnicodeLookup. It is filled from a temporary
    // decode map that is discarded when this branch returns.
    if (!page.doubleByte)
    {
        if (s_decodeLookupCache[index])
            return;
        UnicodeLookup* lookup = new (std::nothrow) UnicodeLookup();
        if (!lookup)
            return;
        s_decodeLookupCache[index] = lookup;
        HashConvert temp;
        temp.SetBucketCount(283);
        LoadTableText(GetStoredSingleByteText(codePage), &temp, false);
        FillUnicodeLookup(temp, *lookup);
        return;
    }
    if (s_decodeMapCache[index])
        return;
    // This page's decode map is built by reversing its encode map, building that map first if
    // needed, so overlay changes also apply when decoding. If the encode map cannot be made, the
    // cached decode map stays empty.
    if (codePage == 10001)
    {
        HashConvert* encodeMap = s_encodeCache[index] ? s_encodeCache[index] : BuildEncodeMap(index);
        HashConvert* map = new (std::nothrow) HashConvert();
        if (!map)
            return;
        s_decodeMapCache[index] = map;
        map->SetBucketCount(4919);
        if (encodeMap)
            encodeMap->CopyReversed(*map);
        return;
    }
    // Any other double-byte page loads its stored text directly in decode direction, into buckets
    // sized by decodeBuckets.
    HashConvert* map = new (std::nothrow) HashConvert();
    if (!map)
        return;
    s_decodeMapCache[index] = map;
    map->SetBucketCount(page.decodeBuckets);
    LoadDoubleByteText(codePage, map, false);
}
