/*
 * Tests the forgiving XML loader by parsing text through ParseEngine and XmlLoader::Parse, then
 * comparing a DumpTree string, a log's text or the bytes left by XmlLoader::NormaliseToUtf8 with
 * expected values. Parse is expected to report success even on broken or empty input, building
 * what tree it can. Any tree it returns is freed with DeleteTree. Further cases cover the encoding
 * declaration, PercentTracker's progress reports, very deep and very large documents, and parsing
 * a file's buffer in place.
 */
#include "ActivityLog.h"
#include "TestUtil.h"
#include "XmlParser.h"
#include <gtest/gtest.h>

namespace
{
// Requires Parse to report success and returns the tree's dump. Input with no element leaves root
// null, which the expected dumps show as "(null)".
std::string ParseDump(const char* text, Logger* log = nullptr)
{
    ParseEngine engine(text);
    TreeNode* root = nullptr;
    EXPECT_TRUE(XmlLoader::Parse(engine, log, nullptr, &root));
    // The dump has to be taken before DeleteTree frees the nodes.
    std::string dump = DumpTree(root);
    if (root)
        root->DeleteTree();
    return dump;
}
} // namespace

TEST(XmlParser, ParsesDocumentsForgivingly)
{
    // Each dump line reads depth|name|attributes|content, with attributes as name=value; pairs.
    // Text runs split by child elements are trimmed, decoded once each and joined by one space, as
    // in "x &lt; y tail &amp;". A lone CDATA section keeps its raw text "<b>&amp;".
    struct
    {
        const char* text;
        const char* dump;
    } cases[] = {
        {"<a>x &amp;lt; y<b/>tail &amp;amp;</a>", "0|a||x &lt; y tail &amp;\n1|b||\n"},
        {"<a>\n  one  \n <b>in</b>\n  two \n</a>", "0|a||one two\n1|b||in\n"},
        {"<a><![CDATA[<b>&amp;]]></a>", "0|a||<b>&amp;\n"},
        {"<a>text<![CDATA[<b>]]></a>", "0|a||text\n"},
        // A section never closed is skipped to its first ">", and the rest is still read.
        {"<a>text<![CDATA[x><c>y</c></a>", "0|a||text\n1|c||y\n"},
        {"<a b=c d='e'>", "0|a|b=c d=;e=;|\n"},
        {"<a x=\"1\" y='2' z>t</a>", "0|a|x=1;y=2;z=;|t\n"},
        {"<a q=\"&lt;&quot;&amp;amp;\"/>", "0|a|q=<\"&amp;;|\n"},
        {"<a><b>1</c></a>", "0|a||\n1|b||1\n"},
        {"<a/><b/>", "0|b||\n"},
        {"<a/><b><c>", "0|a||\n"},
        {"<a><b><c>deep", "0|a||\n1|b||\n2|c||deep\n"},
        {"<a></", "0|a||\n"},
        {"text only", "(null)"},
        {"", "(null)"},
        {"<!-- c --><a>1<!-- inner -->2</a>", "0|a||1 2\n"},
        {"<?pi data?><!DOCTYPE a [<!ENTITY e \"v\">]><a/>", "0|a||\n"},
        {"<a>x\0<b/></a>", "0|a||x\n"},
        {"<a><b/>  <c>2</c></a>", "0|a||\n1|b||\n1|c||2\n"},
    };
    // The malformed cases pin the repairs: a close tag naming another element leaves b holding
    // "1", unclosed elements stay nested, and a NUL byte ends the text, so <b/> after it is never
    // seen.
    for (auto& c : cases)
        EXPECT_EQ(ParseDump(c.text), c.dump) << c.text;
}

TEST(XmlParser, KeepsDeclarationAndDocumentType)
{
    ParseEngine engine(
        "<?xml version=\"1.0\" encoding='latin1' ?><?style x?><!DOCTYPE r [<!ELEMENT r ANY>]><r/>");
    TreeNode* root = nullptr;
    ASSERT_TRUE(XmlLoader::Parse(engine, nullptr, nullptr, &root));
    ASSERT_NE(root, nullptr);
    StringBuffer encoding;
    bool found = false;
    // The encoding comes from the declaration's single-quoted value. The declaration itself is not
    // kept in the DTD text, while the other processing instruction and the DOCTYPE each end with a
    // newline.
    root->GetEncoding(encoding, found);
    EXPECT_TRUE(found);
    EXPECT_STREQ(encoding.GetString(), "latin1");
    EXPECT_STREQ(root->GetDtdText(), "<style x?>\n<!DOCTYPE r [<!ELEMENT r ANY>]>\n");
    root->DeleteTree();
}

TEST(XmlParser, LogsWhatItRepairs)
{
    struct
    {
        const char* text;
        const char* message;
        const char* data;
    } cases[] = {
        {"<a>1<!-- open", "Unclosed comment", nullptr},
        {"<!DOCTYPE a [<x>", "Failed to parse DTD", nullptr},
        {"<a><b></b <c/></a>", "Error in closing tag", "error_tag: b"},
    };
    for (auto& c : cases)
    {
        // A fresh Logger per case, so ErrorLogged and the text reflect only that input.
        Logger log;
        ParseDump(c.text, &log);
        EXPECT_TRUE(log.ErrorLogged()) << c.text;
        StringBuffer text;
        log.GetText(text);
        EXPECT_NE(strstr(text.GetString(), c.message), nullptr) << text.GetString();
        // Only the closing-tag case checks extra data, which names b, the element whose close tag
        // was broken.
        if (c.data)
        {
            EXPECT_NE(strstr(text.GetString(), c.data), nullptr) << text.GetString();
        }
    }
}

TEST(XmlParser, NormalisesToUtf8)
{
    // BOMs for UTF-8 and both UTF-16 byte orders are dropped, leaving the four bytes of <a/>. An
    // ISO-8859-1 name in double quotes turns E9 into C3 A9. Single quotes, an unconvertible or
    // unknown name, or no declaration leave E9 as it is.
    struct
    {
        std::string in;
        const char* outHex;
    } cases[] = {
        {std::string("\xEF\xBB\xBF<a/>"), "3C 61 2F 3E"},
        {std::string("\xFF\xFE<\0a\0/\0>\0", 10), "3C 61 2F 3E"},
        {std::string("\xFE\xFF\0<\0a\0/\0>", 10), "3C 61 2F 3E"},
        {"<?xml encoding=\"ISO-8859-1\"?>\xE9",
         "3C 3F 78 6D 6C 20 65 6E 63 6F 64 69 6E 67 3D 22 49 53 4F 2D 38 38 35 39 2D 31 22 3F 3E C3 A9"},
        {"<?xml encoding='ISO-8859-1'?>\xE9",
         "3C 3F 78 6D 6C 20 65 6E 63 6F 64 69 6E 67 3D 27 49 53 4F 2D 38 38 35 39 2D 31 27 3F 3E E9"},
        // Recognised but not convertible: the bytes stay as they are.
        {"<?xml encoding=\"x-user-defined\"?>\xE9", "3C 3F 78 6D 6C 20 65 6E 63 6F 64 69 6E 67 3D 22 78 2D "
                                                    "75 73 65 72 2D 64 65 66 69 6E 65 64 22 3F 3E E9"},
        {"<?xml encoding=\"nonsense\"?>\xE9",
         "3C 3F 78 6D 6C 20 65 6E 63 6F 64 69 6E 67 3D 22 6E 6F 6E 73 65 6E 73 65 22 3F 3E E9"},
        {"<a>\xE9", "3C 61 3E E9"},
    };
    for (auto& c : cases)
    {
        DataBuffer b;
        b.Append(c.in.data(), (unsigned long)c.in.size());
        EXPECT_TRUE(XmlLoader::NormaliseToUtf8(b, nullptr));
        EXPECT_EQ(Hex(BufferBytes(b)), c.outHex) << c.in;
    }
    // An empty buffer is the one input here for which NormaliseToUtf8 reports false.
    DataBuffer empty;
    EXPECT_FALSE(XmlLoader::NormaliseToUtf8(empty, nullptr));
}

TEST(XmlParser, Utf16DeclarationReadsBackAsUtf8)
{
    // After the FF FE mark, each ASCII character followed by a zero byte is its UTF-16
    // little-endian form.
    std::string doc("\xFF\xFE");
    for (char c : std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>"))
    {
        doc += c;
        doc += '\0';
    }
    std::string path = WriteTemp("u16.xml", doc);
    TreeNode* root = nullptr;
    ASSERT_TRUE(XmlLoader::LoadFile(path.c_str(), nullptr, nullptr, &root));
    ASSERT_NE(root, nullptr);
    StringBuffer encoding;
    bool found = false;
    root->GetEncoding(encoding, found);
    // Once loaded, the declaration names utf-8 rather than UTF-16, matching the converted bytes.
    EXPECT_STREQ(encoding.GetString(), "utf-8");
    root->DeleteTree();
}

TEST(PercentTracker, ReportsGrowingPercentages)
{
    struct Recorder : PercentCallback
    {
        std::vector<int> seen;
        void Percent(unsigned long, unsigned long, int percent, long*) override { seen.push_back(percent); }
    } recorder;
    PercentTracker t;
    t.m_callback = &recorder;
    // With a total of 5000000, position 1000000 gives 20. 1000001 is still 20, so it adds no
    // report. Adding 500000 reaches 1500001, which is 30, and Finish gives 100.
    t.Start(5000000);
    t.ReportPosition(1000000);
    t.ReportPosition(1000001);
    t.Add(500000);
    t.Finish();
    EXPECT_EQ(recorder.seen, (std::vector<int>{20, 30, 100}));
    // A tracker never started reports 100 rather than dividing by a zero total.
    PercentTracker zero;
    EXPECT_EQ(zero.GetPercent(), 100);
}

TEST(XmlParser, DeepDocumentsNeedNoRecursion)
{
    std::string text;
    // 100000 elements are opened and none closed. Following first children from the root therefore
    // takes 99999 steps and ends at the element holding "x".
    for (int i = 0; i < 100000; i++)
        text += "<d>";
    text += "x";
    ParseEngine engine(text.c_str());
    TreeNode* root = nullptr;
    ASSERT_TRUE(XmlLoader::Parse(engine, nullptr, nullptr, &root));
    ASSERT_NE(root, nullptr);
    int depth = 0;
    TreeNode* node = root;
    while (node->GetChildCount())
    {
        node = node->GetChild(0);
        depth++;
    }
    EXPECT_EQ(depth, 99999);
    EXPECT_STREQ(node->GetContent()->GetString(), "x");
    root->DeleteTree();
}

TEST(XmlParser, EachTextRunIsDecodedOnItsOwn)
{
    // The first run decodes to "&lt;"; decoding the second must not turn it into "<".
    EXPECT_EQ(ParseDump("<a>x &amp;lt; y<b/>&lt;z &amp;</a>"), "0|a||x &lt; y <z &\n1|b||\n");
    // "&amp;" decodes to "&" within its own run, and "lt;" in the next run is not joined to it to
    // form "<".
    EXPECT_EQ(ParseDump("<a>&amp;<b/>lt;</a>"), "0|a||& lt;\n1|b||\n");
}

TEST(XmlParser, LargeDocumentsLoadWhole)
{
    std::string text = "<?xml version=\"1.0\"?>\n<catalog>\n";
    for (int i = 0; i < 30000; i++)
        text += "<item id=\"" + std::to_string(i) + "\" kind=\"k&amp;" + std::to_string(i % 7) +
                "\"><name>n" + std::to_string(i) + "</name><note>" + std::string(i % 300, 'z') +
                "</note><e/></item>\n";
    text += "</catalog>\n";
    ParseEngine engine(text.c_str());
    TreeNode* root = nullptr;
    ASSERT_TRUE(XmlLoader::Parse(engine, nullptr, nullptr, &root));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetChildCount(), 30000);
    // Every 997th item is sampled: 0, 997, and so on up to 29910.
    for (int i = 0; i < 30000; i += 997)
    {
        TreeNode* item = root->GetChild(i);
        StringBuffer id, kind;
        EXPECT_TRUE(item->GetAttribute("id", id));
        EXPECT_TRUE(item->GetAttribute("kind", kind));
        EXPECT_EQ(std::string(id.GetString()), std::to_string(i));
        // The stored "k&amp;3"-style value comes back decoded, as "k&3".
        EXPECT_EQ(std::string(kind.GetString()), "k&" + std::to_string(i % 7));
        ASSERT_EQ(item->GetChildCount(), 3);
        EXPECT_EQ(std::string(item->GetChild(0)->GetContent()->GetString()), "n" + std::to_string(i));
        // A note with no z's, such as item 0's, has no content, so its length is read only when
        // HasContent is true.
        EXPECT_EQ(item->GetChild(1)->HasContent() ? item->GetChild(1)->GetContent()->GetLength() : 0,
                  i % 300);
        EXPECT_EQ(item->GetChild(2)->GetPrevSibling(), item->GetChild(1));
    }
    // The last item has no next sibling, so the sibling chain ends cleanly.
    EXPECT_EQ(root->GetChild(29999)->GetNextSibling(), nullptr);
    root->DeleteTree();
}

namespace
{
// A literal's bytes, NUL bytes inside it included.
template <size_t N> std::string Raw(const char (&text)[N])
{
    // N counts the literal's closing NUL, so N - 1 drops only that byte and keeps any NUL inside.
    return std::string(text, N - 1);
}
} // namespace

// The load parses the file's buffer in place, behind a NUL it writes after the bytes: the same
// tree as from a copy of the text, whether or not the buffer had room for the NUL, with a NUL
// inside the text ending the parse there as before, and the buffer's bytes left as they were.
TEST(XmlParser, InPlaceParseReadsAsACopyDoes)
{
    // Besides a NUL inside the text, several documents stop mid-element or mid-entity, so the
    // parse runs to the buffer's end.
    const std::string docs[] = {
        "<a x=\"1\">t &amp; u<b>v</b> w</a>",
        Raw("<a><b>one</b>\0<c>two</c></a>"),
        "<a><b>cut off",
        "<a>&am",
        "<a>&lt",
        "",
        "<",
    };
    for (const std::string& doc : docs)
    {
        // Shape 0 leaves spare capacity after the bytes, shape 1 appends without asking for
        // capacity, and shape 2 borrows a block exactly as long as the text.
        for (int shape = 0; shape < 3; shape++)
        {
            DataBuffer bytes;
            std::string block = doc; // shape 2 borrows this, with no byte to spare
            if (shape == 0)
                bytes.EnsureCapacity((unsigned long)doc.size() + 4);
            // An empty string has no byte to point at, so a null block is borrowed instead.
            if (shape == 2)
                bytes.BorrowBlock(block.empty() ? nullptr : &block[0], (unsigned long)block.size());
            else
                bytes.Append(doc.data(), (unsigned long)doc.size());
            ParseEngine copy(bytes);
            ParseEngine inPlace(bytes, ParseEngine::kInPlace);
            EXPECT_EQ(inPlace.Length(), copy.Length());
            TreeNode* a = nullptr;
            TreeNode* b = nullptr;
            EXPECT_TRUE(XmlLoader::Parse(copy, nullptr, nullptr, &a));
            EXPECT_TRUE(XmlLoader::Parse(inPlace, nullptr, nullptr, &b));
            EXPECT_EQ(DumpTree(b), DumpTree(a)) << Hex(doc) << " shape " << shape;
            // Both engines must stop at the same position. The NUL the in-place engine writes
            // after the text must not remain in the buffer or in the borrowed string.
            EXPECT_EQ(inPlace.Position(), copy.Position());
            EXPECT_EQ(BufferBytes(bytes), doc);
            EXPECT_EQ(block, doc);
            if (a)
                a->DeleteTree();
            if (b)
                b->DeleteTree();
        }
    }
}

// The declaration is looked for up to the first NUL only, in any case of its letters, and read
// without its spaces; a long one is read like a short one.
TEST(XmlParser, DeclarationSearchStopsAtTheFirstNul)
{
    // Converted means E9 became C3 A9. The tag may use any letter case and spaces around "=". A
    // UTF-8 name in any case leaves nothing to convert, and a NUL before or inside the declaration
    // hides it. The last two cases pad the declaration with 300 spaces or 300 tabs.
    struct
    {
        std::string in;
        bool converted;
    } cases[] = {
        {"<?XmL encoding = \"ISO-8859-1\" ?><a>\xE9</a>", true},
        {"<?xml encoding=\"UTF-8\"?><a>\xE9</a>", false},
        {"<?xml encoding=\"Utf-8\"?><a>\xE9</a>", false},
        {Raw("<a/>\0<?xml encoding=\"ISO-8859-1\"?>\xE9"), false},
        {Raw("<?xml encoding=\"ISO-8859-1\"\0?>\xE9"), false},
        {Raw("<?xm\0l encoding=\"ISO-8859-1\"?>\xE9"), false},
        {"<?xml" + std::string(300, ' ') + "version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>", true},
        {"<?xml version=\"1.0\"" + std::string(300, '\t') + "encoding=\"ISO-8859-1\"?><a>\xE9</a>", true},
    };
    for (auto& c : cases)
    {
        DataBuffer b;
        b.Append(c.in.data(), (unsigned long)c.in.size());
        EXPECT_TRUE(XmlLoader::NormaliseToUtf8(b, nullptr));
        std::string out = BufferBytes(b);
        // The two checks together require that a converted buffer keeps no bare E9 byte.
        EXPECT_EQ(out.find("\xC3\xA9") != std::string::npos, c.converted) << Hex(c.in.substr(0, 40));
        EXPECT_EQ(out.find('\xE9') != std::string::npos, !c.converted) << Hex(c.in.substr(0, 40));
    }
}
