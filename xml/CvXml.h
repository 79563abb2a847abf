// The library's public classes: CvXml, a handle on one node of a loaded document, and CvString, a text
// result.
#ifndef VELMORA_CVXML_H
#define VELMORA_CVXML_H
#include "ActivityLog.h"

class StringBuffer;
class TreeNode;

class CvObject
{
public:
    virtual ~CvObject() {}
};

class CvString : public CvObject
{
public:
    CvString(const CvString&) = delete;
    CvString& operator=(const CvString&) = delete;
    CvString();
    ~CvString() override;
    const char* GetString() const;
    void Clear();

private:
    // The document handle writes tags and content straight into the text.
    friend class CvXml;
    StringBuffer* GetBuffer() const { return m_buffer; }

    // Owned and deleted by the destructor; null if allocation failed, and then GetString gives an
    // empty string and CvXml writes nothing into it.
    StringBuffer* m_buffer;
};

class ClsBase
{
public:
    virtual ~ClsBase() {}
    virtual bool IsReady(unsigned long flags) = 0;
    virtual bool IsValid() = 0;

    Logger m_log;
};

class ClsXml : public ClsBase
{
public:
    ClsXml(const ClsXml&) = delete;
    ClsXml& operator=(const ClsXml&) = delete;
    ClsXml();
    explicit ClsXml(TreeNode* node);
    ~ClsXml() override;

    bool IsReady(unsigned long) override { return true; }
    bool IsValid() override { return true; }

    bool LoadXmlFile(const char* utf8Path);
    ClsXml* GetRoot();
    ClsXml* FirstChild();
    bool NextSibling();
    bool GetTag(StringBuffer& out);
    bool GetContent(StringBuffer& out);

private:
    void Let();
    void ConvertOut(StringBuffer& text);

    // Each handle holds one reference on its node; Let drops it and deletes the whole tree once
    // the document's count reaches zero.
    TreeNode* m_node;
};

class CvXml : public CvObject
{
public:
    CvXml(const CvXml&) = delete;
    CvXml& operator=(const CvXml&) = delete;
    CvXml();
    ~CvXml() override;

    bool LoadXmlFile(const char* path);
    // A new handle for the caller to delete, or null when there is no such node.
    CvXml* GetRoot();
    CvXml* FirstChild();
    // Moves this handle itself onto the next sibling; at the last one it returns false and stays
    // where it was.
    bool NextSibling();
    bool GetTag(CvString& out);
    bool GetContent(CvString& out);

private:
    explicit CvXml(ClsXml* impl);
    // Takes ownership of impl: a null impl gives null, and if the new handle cannot be allocated
    // impl is deleted.
    static CvXml* Wrap(ClsXml* impl);

    ClsXml* m_impl;
};

#endif // VELMORA_CVXML_H
