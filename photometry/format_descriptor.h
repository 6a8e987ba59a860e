//-----------------------------------------------------------------------------
// Format descriptors: small records naming the photometric file formats
// that data can be written to (output descriptors) or taken from (input
// descriptors), with their paths and options. They carry names, paths and
// options only; nothing reads or writes a photometric file through them.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

#include "base/list_object.h"
#include "base/text_field.h"

class CObjArchive;

// Longest descriptor name and path.
constexpr int kFormatNameLength = 32;
constexpr int kFormatPathLength = 260;

// Class numbers of the two families' roots; no record of either exists.
constexpr int16_t kOutputFormatClass = 117;
constexpr int16_t kInputFormatClass = 126;

class COutputFormat {
public:
    static constexpr int16_t kArchiveTag = kOutputFormatClass * 100;

    COutputFormat() = default;
    COutputFormat(const COutputFormat&) = default;
    COutputFormat& operator=(const COutputFormat&) = delete;
    virtual ~COutputFormat() = default;

    // A new descriptor of the same class with every field copied.
    virtual COutputFormat* Clone() const = 0;
    virtual int16_t GetFormatId() const = 0;
    // The file extension without the dot.
    virtual const char* GetExtension() const = 0;

    int16_t GetSelector() const { return m_selector; }
    void SetSelector(int16_t selector) { m_selector = selector; }
    const std::string& GetName() const { return m_name; }
    // Keeps at most 32 characters.
    void SetName(const std::string& name) { m_name = CutText(name, kFormatNameLength); }
    const std::string& GetPath() const { return m_path; }
    // Keeps at most 260 characters.
    void SetPath(const std::string& path) { m_path = CutText(path, kFormatPathLength); }

    // The record header, then the body.
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    // The body after its header: fails unless the tag is the class's. By
    // default the class's option (if any), then the common part.
    [[nodiscard]] virtual int16_t ReadBody(CObjArchive& ar, int16_t tag);
    [[nodiscard]] virtual int16_t Write(CObjArchive& ar) const;

protected:
    // The tag the class writes.
    virtual int16_t OwnTag() const = 0;
    // The 16-bit option stored ahead of the common part; null for none.
    virtual int16_t* Option() { return nullptr; }
    const int16_t* Option() const { return const_cast<COutputFormat*>(this)->Option(); }
    // The common part: the marker 11701, selector, name (33 bytes) and path
    // (261 bytes). A reader fails on another marker.
    [[nodiscard]] int16_t ReadCommon(CObjArchive& ar);
    [[nodiscard]] int16_t WriteCommon(CObjArchive& ar) const;

private:
    int16_t m_selector = 1;
    std::string m_name;
    std::string m_path;
};

// The constants and the copy of one descriptor class.
template <class Derived, int16_t Tag, int16_t Id> class COutputFormatOf : public COutputFormat {
public:
    static constexpr int16_t kArchiveTag = Tag;
    COutputFormat* Clone() const override {
        return new Derived(static_cast<const Derived&>(*this));
    }
    int16_t GetFormatId() const override { return Id; }

protected:
    int16_t OwnTag() const override { return Tag; }
};

// A descriptor with one 16-bit option.
template <class Derived, int16_t Tag, int16_t Id, int16_t DefaultOption>
class COutputFormatWithOption : public COutputFormatOf<Derived, Tag, Id> {
public:
    int16_t GetOption() const { return m_option; }
    void SetOption(int16_t option) { m_option = option; }

protected:
    int16_t* Option() override { return &m_option; }

private:
    int16_t m_option = DefaultOption;
};

class COutputFormatEulumdat : public COutputFormatOf<COutputFormatEulumdat, 11801, 0> {
public:
    const char* GetExtension() const override { return "ldt"; }
};

class COutputFormatIES : public COutputFormatWithOption<COutputFormatIES, 11901, 1, 1> {
public:
    const char* GetExtension() const override { return "ies"; }
};

// Intensity-table text: a separator character and the lumen base.
class COutputFormatITable : public COutputFormatOf<COutputFormatITable, 12002, 2> {
public:
    // No lumen base; it reads as 1000.
    static constexpr int16_t kArchiveTagNoBase = 12001;
    static constexpr int16_t kDefaultBase = 1000;

    const char* GetExtension() const override { return "txt"; }
    char GetSeparator() const { return m_separator; }
    void SetSeparator(char separator) { m_separator = separator; }
    int16_t GetBase() const { return m_base; }
    void SetBase(int16_t base) { m_base = base; }
    [[nodiscard]] int16_t ReadBody(CObjArchive& ar, int16_t tag) override;
    [[nodiscard]] int16_t Write(CObjArchive& ar) const override;

private:
    char m_separator = '\t';
    int16_t m_base = kDefaultBase;
};

class COutputFormatLTLI : public COutputFormatOf<COutputFormatLTLI, 12101, 3> {
public:
    const char* GetExtension() const override { return "ltl"; }
};

class COutputFormatZanphot : public COutputFormatWithOption<COutputFormatZanphot, 12201, 4, 1> {
public:
    const char* GetExtension() const override { return "zph"; }
};

class COutputFormatTM14 : public COutputFormatWithOption<COutputFormatTM14, 12301, 5, 0> {
public:
    const char* GetExtension() const override { return "cib"; }
};

class CInputFormat {
public:
    static constexpr int16_t kArchiveTag = kInputFormatClass * 100;

    CInputFormat() = default;
    CInputFormat(const CInputFormat&) = default;
    CInputFormat& operator=(const CInputFormat&) = delete;
    virtual ~CInputFormat() = default;

    virtual CInputFormat* Clone() const = 0;
    virtual int16_t GetFormatId() const = 0;

    const std::string& GetPath() const { return m_path; }
    // Keeps at most 260 characters.
    void SetPath(const std::string& path) { m_path = CutText(path, kFormatPathLength); }

    [[nodiscard]] int16_t Read(CObjArchive& ar);
    [[nodiscard]] virtual int16_t ReadBody(CObjArchive& ar, int16_t tag) = 0;
    [[nodiscard]] virtual int16_t Write(CObjArchive& ar) const = 0;

protected:
    // The common part: the marker 12601 and the path (261 bytes).
    [[nodiscard]] int16_t ReadCommon(CObjArchive& ar);
    [[nodiscard]] int16_t WriteCommon(CObjArchive& ar) const;

private:
    std::string m_path;
};

class CInputFormatDatabase : public CInputFormat {
public:
    static constexpr int16_t kArchiveTag = 12801;
    CInputFormat* Clone() const override { return new CInputFormatDatabase(*this); }
    int16_t GetFormatId() const override { return 0; }
    const std::string& GetDatabasePath() const { return m_databasePath; }
    // Keeps at most 260 characters.
    void SetDatabasePath(const std::string& path) {
        m_databasePath = CutText(path, kFormatPathLength);
    }
    [[nodiscard]] int16_t ReadBody(CObjArchive& ar, int16_t tag) override;
    [[nodiscard]] int16_t Write(CObjArchive& ar) const override;

private:
    std::string m_databasePath;
};

class CInputFormatZanphot : public CInputFormat {
public:
    static constexpr int16_t kArchiveTag = 12701;
    CInputFormat* Clone() const override { return new CInputFormatZanphot(*this); }
    int16_t GetFormatId() const override { return 1; }
    [[nodiscard]] int16_t ReadBody(CObjArchive& ar, int16_t tag) override;
    [[nodiscard]] int16_t Write(CObjArchive& ar) const override;
};

// Lists of descriptors. They do not own their elements.
class CListOutputFormat : public CListObject<COutputFormat, COutputFormat::kArchiveTag> {};
class CListInputFormat : public CListObject<CInputFormat, CInputFormat::kArchiveTag> {};
