// Project information and addresses: records of every version, text limits,
// remarks, and company record files with either line end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/testing/record_checks.h"
#include "model/proj_info.h"

namespace {

CAddress FullAddress() {
    CAddress a;
    a.SetName(std::string(40, 'N'));
    a.SetAddressLine1("Line 1");
    a.SetAddressLine2("Line 2");
    a.SetAddressLine3(std::string(40, '3'));
    a.SetAddressLine4("Line 4");
    a.SetAddressLine5("Line 5");
    a.SetTelex("telex");
    a.SetFax("+31 40 000 0001");
    a.SetTelephone("+31 40 000 0002");
    a.SetEmail(std::string(120, 'e') + "@mail.com");
    return a;
}

// The address record's texts in record order.
std::vector<std::string> Texts(const CAddress& a) {
    return {a.GetName(),         a.GetAddressLine(1), a.GetAddressLine(2), a.GetAddressLine(3),
            a.GetAddressLine(4), a.GetAddressLine(5), a.GetTelex(),        a.GetFax(),
            a.GetTelephone(),    a.GetEmail()};
}

TEST(Address, SettersCutToTheMember) {
    CAddress a;
    // One character too many for the name: the member holds 40 and its terminator. The e-mail
    // below is cut at 129 in the same way.
    a.SetName(std::string(41, 'x'));
    a.SetAddressLine5(std::string(50, 'y'));
    a.SetEmail(std::string(130, 'z'));
    // The explicit length of 5 keeps the zero byte inside the argument. The stored text ends at
    // that byte, so "cd" is dropped.
    a.SetFax(std::string("ab\0cd", 5));
    EXPECT_EQ(a.GetName(), std::string(40, 'x'));
    EXPECT_EQ(a.GetAddressLine(5), std::string(40, 'y'));
    EXPECT_EQ(a.GetEmail(), std::string(129, 'z'));
    EXPECT_EQ(a.GetFax(), "ab");
    // Lines are numbered 1 to 5; a number on either side gives an empty text.
    EXPECT_EQ(a.GetAddressLine(0), "");
    EXPECT_EQ(a.GetAddressLine(6), "");
    a.Clear();
    EXPECT_EQ(Texts(a), Texts(CAddress()));
}

TEST(Address, RecordAtFullWidths) {
    const CAddress a = FullAddress();
    RawImage raw;
    raw.Record(1, CAddress::kArchiveTag);
    const std::vector<std::string> texts = Texts(a);
    // The first nine texts take 41 bytes each and only the e-mail is wider. The total is 6 + 369 +
    // 130 = 505 bytes, the 6 being the header with its 4-byte id and 2-byte tag.
    for (size_t i = 0; i < 9; ++i)
        raw.Text(texts[i], 41);
    raw.Text(texts[9], 130);
    const Bytes image = WriteInPlace(a);
    EXPECT_TRUE(SameBytes(image, raw.Get()));
    EXPECT_EQ(image.size(), 6u + 9 * 41 + 130);
    CAddress copy;
    ASSERT_TRUE(ReadInPlace(image, copy));
    EXPECT_TRUE(copy.IsEqual(a));
    EXPECT_EQ(copy.GetEmail().size(), 129u);
}

TEST(Address, OlderVersions) {
    // 5801: line 3 in 11 bytes, then 161 bytes over lines 4 and 5, the telex
    // and the first 38 bytes of the fax; no e-mail.
    RawImage r5801;
    // "L3 is long" has 10 characters and just fills its 11 bytes with the terminator. The fax
    // fills all 38 bytes without one, so the reader must stop at the width of the field.
    r5801.Record(1, 5801)
        .Text("Name", 41)
        .Text("L1", 41)
        .Text("L2", 41)
        .Text("L3 is long", 11)
        .Text("L4", 41)
        .Text("L5", 41)
        .Text("Tx", 41)
        .Text(std::string(38, 'F'), 38);
    // 5802 to 5804: telex, fax and telephone in 16 bytes; the e-mail in 31,
    // 41 and 130.
    auto newer = [](int16_t tag, int32_t emailBytes, const std::string& phone) {
        // These versions share one layout and differ only in the width of the e-mail, which is
        // filled to its last byte without a terminator.
        RawImage r;
        r.Record(1, tag)
            .Text("Name", 41)
            .Text("L1", 41)
            .Text("L2", 41)
            .Text("L3", 41)
            .Text("L4", 41)
            .Text("L5", 41)
            .Text("Tx", 16)
            .Text("Fx", 16)
            .Text(phone, 16)
            .Text(std::string(static_cast<size_t>(emailBytes), 'm'), emailBytes);
        return r.Get();
    };
    const struct {
        const char* name;
        Bytes image;
        std::vector<std::string> texts;
    } cases[] = {
        {"5801",
         r5801.Get(),
         {"Name", "L1", "L2", "L3 is long", "L4", "L5", "Tx", std::string(38, 'F'), "", ""}},
        {"5802",
         newer(5802, 31, "T"),
         {"Name", "L1", "L2", "L3", "L4", "L5", "Tx", "Fx", "T", std::string(31, 'm')}},
        {"5803",
         newer(5803, 41, "T"),
         {"Name", "L1", "L2", "L3", "L4", "L5", "Tx", "Fx", "T", std::string(41, 'm')}},
        // A 16-character telephone without terminator, and an e-mail of 130
        // bytes without one, which keeps 129.
        {"5804",
         newer(5804, 130, "0123456789ABCDEF"),
         {"Name", "L1", "L2", "L3", "L4", "L5", "Tx", "Fx", "0123456789ABCDEF",
          std::string(129, 'm')}},
    };
    for (const auto& c : cases) {
        // Starting from a full address shows that fields an old version does not store are
        // cleared: after 5801 the telephone and the e-mail must be empty.
        CAddress a = FullAddress();
        ASSERT_TRUE(ReadInPlace(c.image, a)) << c.name;
        EXPECT_EQ(Texts(a), c.texts) << c.name;
    }
}

TEST(Address, UnknownTagsAndShortImagesFail) {
    const Bytes image = WriteInPlace(FullAddress());
    // These tags lie directly below and above 5801 to 5805, the versions the tests read. Unlike
    // the project information, an address does not accept a tag one above its current version.
    for (int16_t tag : {int16_t{5800}, int16_t{5806}}) {
        Bytes bad = image;
        // The tag follows the 4-byte id, low byte first: 5806 is 0x16AE and is stored as AE 16.
        bad[4] = static_cast<uint8_t>(tag & 0xFF);
        bad[5] = static_cast<uint8_t>(tag >> 8);
        CAddress a;
        EXPECT_FALSE(ReadInPlace(bad, a)) << tag;
    }
    ExpectTruncationsFail(
        image,
        [](const Bytes& cut) {
            // A fresh address for each cut keeps one attempt from affecting the next. The result
            // returned is whether the read succeeded, which has to be false for a shortened image.
            CAddress a;
            return ReadInPlace(cut, a);
        },
        7);
}

// Ten lines in file order: name, lines 1 to 5, telephone, fax, telex, e-mail.
std::string VignetteText(const char* end, int lines = 10) {
    const char* texts[] = {"Lumen B.V.", "Street 1", "1234 AB", "City",    "Country",
                           "",           "+31 1",    "+31 2",   "telex 3", "info@lumen.example",
                           "extra",      "more"};
    std::string s;
    for (int i = 0; i < lines; ++i)
        s += std::string(texts[i]) + end;
    return s;
}

TEST(Vignette, ReadsTenLinesWithEitherLineEnd) {
    for (const char* end : {"\n", "\r\n"}) {
        std::istringstream file(VignetteText(end));
        CAddress a = FullAddress();
        ASSERT_TRUE(a.ReadVignette(file));
        EXPECT_EQ(a.GetName(), "Lumen B.V.");
        EXPECT_EQ(a.GetAddressLine(1), "Street 1");
        EXPECT_EQ(a.GetAddressLine(4), "Country");
        EXPECT_EQ(a.GetAddressLine(5), "");
        // The seventh line is the telephone, the eighth the fax, the ninth
        // the telex.
        EXPECT_EQ(a.GetTelephone(), "+31 1");
        EXPECT_EQ(a.GetFax(), "+31 2");
        EXPECT_EQ(a.GetTelex(), "telex 3");
        EXPECT_EQ(a.GetEmail(), "info@lumen.example");
    }
    // The last line may lack its line end.
    std::string noEnd = VignetteText("\n");
    // Removes the final line feed, so the e-mail is ended by the end of the stream instead. That
    // must not be taken for a read error.
    noEnd.pop_back();
    std::istringstream file(noEnd);
    CAddress a;
    ASSERT_TRUE(a.ReadVignette(file));
    EXPECT_EQ(a.GetEmail(), "info@lumen.example");
}

TEST(Vignette, NineLinesFailTwelveReadTen) {
    std::istringstream nine(VignetteText("\r\n", 9));
    CAddress a = FullAddress();
    // A failed read is not rolled back. The lines that were there have replaced the old texts, and
    // the e-mail, whose line is absent, is empty instead of keeping its 129 characters. A caller
    // that needs the old address after a failure must read into a copy.
    EXPECT_FALSE(a.ReadVignette(nine));
    EXPECT_EQ(a.GetName(), "Lumen B.V.");
    EXPECT_EQ(a.GetTelex(), "telex 3");
    EXPECT_EQ(a.GetEmail(), "");

    std::istringstream twelve(VignetteText("\n", 12));
    ASSERT_TRUE(a.ReadVignette(twelve));
    EXPECT_EQ(a.GetEmail(), "info@lumen.example");
    std::string rest;
    // The reader stops right after the tenth line, so whatever follows in the stream is left for
    // the caller.
    std::getline(twelve, rest);
    EXPECT_EQ(rest, "extra");
}

TEST(Vignette, LongLinesAreCutWithoutSpilling) {
    // A line is read whole and then cut to its field: its rest never
    // becomes the next field, whatever its length and line end.
    for (const char* end : {"\n", "\r\n"}) {
        for (size_t length : {size_t{150}, size_t{200}, size_t{100000}}) {
            const std::string longLine = std::string(40, 'a') + std::string(length - 40, 'b');
            std::istringstream file(longLine + end + VignetteText(end, 9));
            CAddress a;
            ASSERT_TRUE(a.ReadVignette(file)) << length;
            EXPECT_EQ(a.GetName(), std::string(40, 'a'));
            EXPECT_EQ(a.GetAddressLine(1), "Lumen B.V.");
            EXPECT_EQ(a.GetAddressLine(2), "Street 1");
            EXPECT_EQ(a.GetEmail(), "telex 3");
        }
    }
    // A 200-character e-mail keeps its first 129.
    std::istringstream file(VignetteText("\r\n", 9) + std::string(200, 'e') + "\r\n");
    CAddress a;
    ASSERT_TRUE(a.ReadVignette(file));
    EXPECT_EQ(a.GetEmail(), std::string(129, 'e'));

    // An e-mail of exactly 129 characters, and a name of 129 before a CR LF:
    // a line end right after the cut belongs to the line.
    for (const char* end : {"\n", "\r\n"}) {
        std::string text = std::string(129, 'n') + end;
        for (int i = 0; i < 8; ++i)
            text += std::string("x") + end;
        text += std::string(129, 'm') + end;
        std::istringstream f(text);
        CAddress b;
        ASSERT_TRUE(b.ReadVignette(f));
        EXPECT_EQ(b.GetName(), std::string(40, 'n'));
        EXPECT_EQ(b.GetAddressLine(1), "x");
        EXPECT_EQ(b.GetEmail(), std::string(129, 'm'));
    }
}

TEST(Vignette, WritesCrLfLinesThatReadBack) {
    const CAddress a = FullAddress();
    std::ostringstream out;
    ASSERT_TRUE(a.WriteVignette(out));
    // The file puts telephone before fax before telex, while the record stores these three the
    // other way round, so the two orders must not be mixed up when either is changed.
    const std::string expected = a.GetName() + "\r\nLine 1\r\nLine 2\r\n" + std::string(40, '3') +
                                 "\r\nLine 4\r\nLine 5\r\n+31 40 000 0002\r\n+31 40 000 0001\r\n" +
                                 "telex\r\n" + a.GetEmail() + "\r\n";
    EXPECT_EQ(out.str(), expected);
    std::istringstream in(out.str());
    CAddress b;
    ASSERT_TRUE(b.ReadVignette(in));
    // The address is at full width, so writing and reading back loses nothing even for the longest
    // texts a member can hold.
    EXPECT_TRUE(b.IsEqual(a));
}

TEST(Vignette, TextWithLineEndIsRefused) {
    CAddress a = FullAddress();
    // The setter accepts the line feed; it is the writer that refuses. Written out, it would split
    // the fax over two lines and move the telex and the e-mail one field down when read back.
    a.SetFax("+31\n40");
    std::ostringstream out;
    EXPECT_FALSE(a.WriteVignette(out));
    // Seven texts come before the fax in the file, yet nothing has been written. All texts must
    // therefore be checked before the first one goes out.
    EXPECT_EQ(out.str(), "");
}

TEST(Vignette, FailedWriteFails) {
    std::ostringstream out;
    // The stream is already bad before the call, so the writer has to report the state of the
    // stream and not merely that its texts were acceptable.
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(FullAddress().WriteVignette(out));
}

// The code of 20 and the customer code of 24 characters fill their 21 and 25 bytes with the
// terminator. No remarks are set here; tests that need them add them.
CProjInfo FullInfo() {
    CProjInfo p;
    p.SetName("Sports hall");
    p.SetSubname("Main court");
    p.SetCode(std::string(20, 'C'));
    p.SetCustomerName("Town of Example");
    p.SetCustomerCode(std::string(24, 'K'));
    p.SetDesigner("A. Designer");
    p.SetCustomerRepresentative("B. Client");
    p.SetDate(1700000000);
    p.SetCompany(FullAddress());
    return p;
}

// The 5904 fields up to the date of FullInfo.
RawImage& RawInfoFields(RawImage& raw, int32_t hasRemarks) {
    // The flag for remarks stands before the date, but the remarks themselves come after the
    // company, at the very end of the record. Callers append those parts and must pass a flag that
    // matches what they append.
    return raw.Record(1, CProjInfo::kArchiveTag)
        .Text("Sports hall", 41)
        .Text("Main court", 41)
        .Text(std::string(20, 'C'), 21)
        .Text("Town of Example", 41)
        .Text(std::string(24, 'K'), 25)
        .Text("A. Designer", 41)
        .Text("B. Client", 41)
        .Long(hasRemarks)
        .Long(1700000000);
}

TEST(ProjInfo, RecordWithoutAndWithRemarks) {
    const Bytes company = [] {
        CObjArchive ar = RecordWriter();
        // The archive's own address serves as the key of an object that takes id 1. Without it the
        // address record would get id 1 in its header and differ from the one inside the
        // information record.
        ar.IdOf(&ar, 1); // id 1 is the information's: the address takes 2
        EXPECT_TRUE(FullAddress().Write(ar));
        return ImageOf(ar);
    }();
    CProjInfo p = FullInfo();
    RawImage none;
    RawInfoFields(none, 0).Raw(company);
    EXPECT_TRUE(SameBytes(WriteInPlace(p), none.Get()));

    p.SetRemarks("abc");
    RawImage three;
    // The length counts the terminator: three characters give 4.
    RawInfoFields(three, 1).Raw(company).Short(4).Raw({'a', 'b', 'c', 0});
    EXPECT_TRUE(SameBytes(WriteInPlace(p), three.Get()));

    CProjInfo copy;
    // The flag is read well before the company, and the remarks only after it, so the reader has
    // to remember the flag across the address record.
    ASSERT_TRUE(ReadInPlace(three.Get(), copy));
    EXPECT_TRUE(copy.IsEqual(p));
    EXPECT_EQ(copy.GetRemarks(), "abc");
    EXPECT_EQ(copy.GetDate(), 1700000000);
    // Reading a record without remarks drops those held before.
    ASSERT_TRUE(ReadInPlace(none.Get(), copy));
    EXPECT_FALSE(copy.HasRemarks());
}

TEST(ProjInfo, DatesPast2038ReadBack) {
    // 2040-06-01 and the last second of 2106 do not fit a signed 32-bit
    // count (the bytes of a date before 2038 are checked above).
    for (int64_t date : {int64_t{2222121600}, int64_t{4294967295}, int64_t{1700000000}}) {
        // 4294967295 is 2^32 - 1, the largest count that 32 bits hold. Read as a signed number it
        // would come back as -1, and 2222121600 would turn negative too, being above 2147483647.
        CProjInfo p = FullInfo();
        p.SetDate(date);
        CProjInfo copy;
        ASSERT_TRUE(ReadInPlace(WriteInPlace(p), copy)) << date;
        EXPECT_EQ(copy.GetDate(), date);
    }
}

TEST(ProjInfo, SettersCutToTheMember) {
    CProjInfo p;
    p.SetName(std::string(45, 'n'));
    p.SetCode(std::string(25, 'c'));
    p.SetCustomerCode(std::string(30, 'k'));
    p.SetCustomerRepresentative(std::string(41, 'r'));
    // Each limit is the width of the field in the record less one for the terminator: 41, 21, 25
    // and 41 bytes.
    EXPECT_EQ(p.GetName().size(), 40u);
    EXPECT_EQ(p.GetCode().size(), 20u);
    EXPECT_EQ(p.GetCustomerCode().size(), 24u);
    EXPECT_EQ(p.GetCustomerRepresentative().size(), 40u);
}

TEST(ProjInfo, RemarksAtAndOverTheirLimit) {
    // 32766 characters fit (length 32767 with the terminator); longer
    // remarks are cut there, so the 16-bit length never wraps.
    for (size_t n : {size_t{32766}, size_t{32767}, size_t{70000}}) {
        CProjInfo p = FullInfo();
        // Without the cut, 70000 characters would need a length of 70001, which in 16 bits becomes
        // 70001 - 65536 = 4465, and the record would no longer match its text.
        p.SetRemarks(std::string(n, 'r'));
        EXPECT_EQ(p.GetRemarks().size(), 32766u) << n;
        const Bytes image = WriteInPlace(p);
        CProjInfo copy;
        ASSERT_TRUE(ReadInPlace(image, copy)) << n;
        EXPECT_EQ(copy.GetRemarks(), p.GetRemarks());
        // The remarks were cut when set, so the copy holds exactly what was written and gives the
        // same bytes again.
        EXPECT_TRUE(SameBytes(WriteInPlace(copy), image));
    }
}

TEST(ProjInfo, BadRemarksLengthsFail) {
    const Bytes company = [] {
        CObjArchive ar = RecordWriter();
        // As above, id 1 is taken first so that the address record gets id 2.
        ar.IdOf(&ar, 1);
        EXPECT_TRUE(FullAddress().Write(ar));
        return ImageOf(ar);
    }();
    const struct {
        const char* name;
        int16_t length;
        Bytes text;
    } cases[] = {
        {"zero length", 0, {}},
        {"longer than the image", 5, {'a', 'b', 0}},
        {"65535 read unsigned", -1, {'a', 0}},
    };
    // A length of 0 is refused because even an empty text would count its terminator. A length of
    // -1 means 65535 bytes where only two follow, so it must be compared with what is left in the
    // image before anything is copied.
    for (const auto& c : cases) {
        RawImage raw;
        RawInfoFields(raw, 1).Raw(company).Short(c.length).Raw(c.text);
        CProjInfo p;
        EXPECT_FALSE(ReadInPlace(raw.Get(), p)) << c.name;
    }
    // An unsigned length above 32767 that the image holds reads, cut to the
    // limit.
    RawImage big;
    // 40001 does not fit a signed 16-bit number and is stored as -25535; read as unsigned it is
    // 40001 again, 40000 characters and the terminator. Reading applies the same limit of 32766 as
    // the setter.
    RawInfoFields(big, 1)
        .Raw(company)
        .Short(static_cast<int16_t>(40001))
        .Raw(Bytes(40000, 'x'))
        .Raw({0});
    CProjInfo p;
    ASSERT_TRUE(ReadInPlace(big.Get(), p));
    EXPECT_EQ(p.GetRemarks().size(), 32766u);
}

TEST(ProjInfo, Version5902And5903) {
    for (int16_t tag : {int16_t{5902}, int16_t{5903}}) {
        // The customer code has no terminator in either width. All 13 characters of 5902 are kept,
        // while the 25 of 5903 lose their last one because the member holds 24.
        const int32_t customerCodeBytes = tag == 5902 ? 13 : 25;
        RawImage raw;
        raw.Record(1, tag)
            .Text("P", 41)
            .Text("S", 41)
            .Text("C", 21)
            .Text("Cust", 41)
            .Text(std::string(static_cast<size_t>(customerCodeBytes), 'k'), customerCodeBytes)
            .Text("D", 41)
            .Long(0)
            .Long(-5);
        // The company is a record of its own here, with its own id and tag, so its version is
        // independent of that of the information around it.
        raw.Record(2, 5805);
        for (int i = 0; i < 9; ++i)
            raw.Text("t", 41);
        raw.Text("e", 130);
        CProjInfo p = FullInfo();
        ASSERT_TRUE(ReadInPlace(raw.Get(), p)) << tag;
        EXPECT_EQ(p.GetCustomerCode(),
                  std::string(static_cast<size_t>(customerCodeBytes), 'k').substr(0, 24));
        // Neither version stores a representative, so the name that FullInfo put there has to be
        // cleared by the read.
        EXPECT_EQ(p.GetCustomerRepresentative(), "");
        // The date is an unsigned count: the bytes of -5 are a date in 2106.
        EXPECT_EQ(p.GetDate(), 4294967291LL);
        EXPECT_EQ(p.GetCompany().GetEmail(), "e");
        EXPECT_EQ(p.GetDesigner(), "D");
    }
}

TEST(ProjInfo, Version5901InlineCompany) {
    RawImage raw;
    // The flag is 1, so remarks follow at the end. The customer code has 13 bytes, as in 5902.
    raw.Record(1, 5901)
        .Text("P", 41)
        .Text("S", 41)
        .Text("C", 21)
        .Text("Cust", 41)
        .Text("K", 13)
        .Text("D", 41)
        .Long(1)
        .Long(99);
    raw.Text("Co", 41)
        .Text("A1", 41)
        .Text("A2", 41)
        .Text("A3", 11)
        .Text("A4", 41)
        .Text("A5", 41)
        .Text(std::string(16, 'x'), 16)
        .Text("Fx", 16)
        .Text("Tel", 16)
        .Text("co@ex", 31)
        .Raw({0});
    raw.Short(3).Raw({'h', 'i', 0});
    CProjInfo p;
    ASSERT_TRUE(ReadInPlace(raw.Get(), p));
    const CAddress& a = p.GetCompany();
    EXPECT_EQ(a.GetName(), "Co");
    EXPECT_EQ(a.GetAddressLine(3), "A3");
    EXPECT_EQ(a.GetAddressLine(5), "A5");
    // The telex fills its 16 bytes without a terminator; reading on to the next zero byte would
    // add the fax to it.
    EXPECT_EQ(a.GetTelex(), std::string(16, 'x'));
    EXPECT_EQ(a.GetFax(), "Fx");
    EXPECT_EQ(a.GetTelephone(), "Tel");
    EXPECT_EQ(a.GetEmail(), "co@ex");
    EXPECT_EQ(p.GetRemarks(), "hi");
    EXPECT_EQ(p.GetDate(), 99);
    EXPECT_EQ(p.GetCustomerCode(), "K");
}

TEST(ProjInfo, LaterVersionsOfTheClassOnly) {
    const Bytes image = WriteInPlace(FullInfo());
    // Works on a copy of the image and changes only the two tag bytes after the id, so the tag
    // alone decides whether the read succeeds.
    auto withTag = [&image](int16_t tag) {
        Bytes b = image;
        b[4] = static_cast<uint8_t>(tag & 0xFF);
        b[5] = static_cast<uint8_t>(tag >> 8);
        return b;
    };
    CProjInfo p;
    // 5905 is one above the version written, and its fields are read in the 5904 layout. A later
    // version is thus taken to keep that layout.
    ASSERT_TRUE(ReadInPlace(withTag(5905), p));
    EXPECT_TRUE(p.IsEqual(FullInfo()));
    // A tag of another class (here a switching mode's) or an older one is
    // no version of this record.
    for (int16_t tag : {int16_t{5900}, int16_t{6001}, int16_t{7204}}) {
        CProjInfo q;
        EXPECT_FALSE(ReadInPlace(withTag(tag), q)) << tag;
    }
}

TEST(ProjInfo, CopyIsIndependent) {
    CProjInfo p = FullInfo();
    p.SetRemarks("first");
    CProjInfo q(p);
    EXPECT_TRUE(q.IsEqual(p));
    p.SetRemarks("second");
    // The remarks of the copy must be its own text: setting new ones in the original may neither
    // change nor free them.
    EXPECT_EQ(q.GetRemarks(), "first");
    const CProjInfo& self = q;
    // Self-assignment through a reference: the remarks must survive even though source and target
    // are the same object.
    q = self;
    EXPECT_EQ(q.GetRemarks(), "first");
}

} // namespace
