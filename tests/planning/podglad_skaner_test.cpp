// The byte scanner of the orders preview's documents against the stream reader it stands in for:
// every document the scanner reads gives the stream reader's record field by field; a document
// it does not handle is left to the stream reader, and it never accepts a document the stream
// reader refuses. A table of documents, then documents of the benchmark's kind with random
// stages and texts, and those documents damaged at random.
#include "planning/NW_ZleceniaPodglad.h"
#include "planning/PodgladDokumentSkaner.h"
#include "planning/PodgladZlecenDokument.h"

#include "core/RoboczeDaty.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace {

using namespace NW_ZleceniaPodglad;
using SkanDok = velmo::test::podglad::Dok;

// The names are built from the id, so a record shows where its name came from: vehicle 7 looked up
// here is "pojazd 7", while the default document itself names it "WA 1234". The readings that are
// compared get the same callbacks, so a difference in names lies in the reading and not in the
// lookup.
TNazwy skanTestNazwy()
{
    TNazwy n;
    n.pojazd = [](std::int32_t id) {
        return QStringLiteral("pojazd %1").arg(id);
    };
    n.kierowcaWgXID = [](std::int32_t id) {
        return QStringLiteral("kierowca %1").arg(id);
    };
    return n;
}

// The fields that differ between two records, empty when none does.
std::string skanRoznice(const TCommisionInfo &a, const TCommisionInfo &b)
{
    // The differences gather in one string instead of failing one by one, so a single comparison
    // with "" reports the fields that differ together. A field missing from the list below goes
    // uncompared in the tests that use this function, so a field added to the record needs its
    // line here too.
    std::ostringstream o;
    // QString compares a null and an empty text as equal, so a field one reader left null and the
    // other made empty counts as no difference.
    const auto t = [&](const char *pole, const QString &x, const QString &y) {
        if (x != y)
            o << pole << ": [" << x.toStdString() << "] vs [" << y.toStdString() << "]\n";
    };
    // Numbers are compared as doubles with no tolerance; 32-bit integers widen to double exactly.
    // The stream prints six significant digits by default, so two dates that differ by seconds can
    // be reported with the same digits on both sides, as 46385.4 vs 46385.4. The line still means
    // that they differ.
    const auto n = [&](const char *pole, double x, double y) {
        if (x != y)
            o << pole << ": " << x << " vs " << y << "\n";
    };
    n("CreationDay", a.CreationDay, b.CreationDay);
    t("SortKey", a.SortKey, b.SortKey);
    t("CommisionNo", a.CommisionNo, b.CommisionNo);
    t("UidText", a.UidText, b.UidText);
    n("DriverId", a.DriverId, b.DriverId);
    t("DriverName", a.DriverName, b.DriverName);
    n("VehicleId", a.VehicleId, b.VehicleId);
    t("VehicleName", a.VehicleName, b.VehicleName);
    n("LastTime", a.LastTime, b.LastTime);
    n("GpsTime", a.GpsTime, b.GpsTime);
    t("Status", a.Status, b.Status);
    t("StageStatus", a.StageStatus, b.StageStatus);
    n("StageCount", a.StageCount, b.StageCount);
    n("CurrentStage", a.CurrentStage, b.CurrentStage);
    t("LastMessage", a.LastMessage, b.LastMessage);
    n("LastMessageTime", a.LastMessageTime, b.LastMessageTime);
    n("StageXid", a.StageXid, b.StageXid);
    t("Action", a.Action, b.Action);
    t("Measurement", a.Measurement, b.Measurement);
    t("Files", a.Files, b.Files);
    t("Name", a.Name, b.Name);
    n("EtaTime", a.EtaTime, b.EtaTime);
    n("EtaDistance", a.EtaDistance, b.EtaDistance);
    n("EtaStatus", a.EtaStatus, b.EtaStatus);
    // The stage counts are compared first and the loop then stops at the shorter list. A record
    // with a stage too many or too few therefore shows up by its count, without an index past the
    // end of either list.
    n("Stages", double(a.Stages.size()), double(b.Stages.size()));
    for (std::size_t i = 0; i < std::min(a.Stages.size(), b.Stages.size()); ++i) {
        t("Stage.Address", a.Stages[i].Address, b.Stages[i].Address);
        t("Stage.Name", a.Stages[i].Name, b.Stages[i].Name);
        n("Stage.PlannedArrival", a.Stages[i].PlannedArrival, b.Stages[i].PlannedArrival);
        n("Stage.Id", a.Stages[i].Id, b.Stages[i].Id);
    }
    return o.str();
}

// Two readers give four combinations, and the fourth, the scanner reading what the stream reader
// refuses, has no value here because no document may lead to it. The whole reading needs no value
// of its own: it has to succeed exactly where the stream reader does.
enum class SkanOczekiwanie {
    Czyta,     // the scanner reads it, as the stream reader does
    Oddaje,    // the scanner leaves it to the stream reader, which reads it
    Odmawiaja, // neither reads it
};

// The scanner's reading and the whole reading against the stream reader's; the expectation
// says which of them reads the document.
void skanSprawdz(const QByteArray &xml, SkanOczekiwanie ocz)
{
    // One set of callbacks serves the three readings, and each reading fills a fresh record, so
    // nothing one of them left behind can pass for a field another has read.
    const TNazwy nazwy = skanTestNazwy();
    TCommisionInfo wzor, skan, calosc;
    QString bladWzoru, bladCalosci;
    const bool wzorCzyta = CzytajDokumentStrumieniem(xml, wzor, nazwy, &bladWzoru);
    const bool skanCzyta = CzytajDokumentSkanem(xml, skan, nazwy);
    const bool caloscCzyta = CzytajDokument(xml, calosc, nazwy, &bladCalosci);
    // This line checks the table as much as the code: an entry with the wrong expectation fails
    // here, with the stream reader's own error text. For Oddaje the three results are true, false,
    // true; for Czyta they are true three times; for Odmawiaja false three times.
    EXPECT_EQ(wzorCzyta, ocz != SkanOczekiwanie::Odmawiaja) << bladWzoru.toStdString();
    EXPECT_EQ(skanCzyta, ocz == SkanOczekiwanie::Czyta);
    EXPECT_EQ(caloscCzyta, wzorCzyta);
    // A record is compared only after a successful reading. When the scanner has given a document
    // up, whatever its record holds by then is left out of the test.
    if (skanCzyta && wzorCzyta) {
        EXPECT_EQ(skanRoznice(skan, wzor), "");
    }
    if (wzorCzyta) {
        // The whole reading is compared even where the scanner left the document. That is the case
        // in which fields from a broken-off scan could be left in the result, so the record has to
        // equal one made by the stream reader alone.
        EXPECT_EQ(skanRoznice(calosc, wzor), "");
    } else {
        // A refused document has to give the same error text through either entry, so someone
        // reading the message can't tell that a scan was tried first.
        EXPECT_EQ(bladCalosci, bladWzoru);
    }
}

// The change is applied to the document's parts before they are turned into XML. The parts are
// given as XML content, so a case that wants an ampersand in a name writes "&amp;" itself. Without
// an argument the std::function is empty, is not called, and the default document results.
QByteArray skanDokument(const std::function<void(SkanDok &)> &zmiana = {})
{
    SkanDok d;
    if (zmiana)
        zmiana(d);
    return velmo::test::podglad::xml(d);
}

// The default document with the first `z` replaced by `na`.
QByteArray skanZamiana(const char *z, const QByteArray &na)
{
    // Only the first occurrence is replaced, and a pattern that isn't found is reported with its
    // text. ASSERT can't be used here, since it returns without a value and this function has to
    // return one. The replace calls some cases chain onto the result are QByteArray's own: they
    // change every occurrence and say nothing when there is none.
    QByteArray t = skanDokument();
    const qsizetype i = t.indexOf(z);
    EXPECT_GE(i, 0) << z;
    return t.replace(i, qsizetype(qstrlen(z)), na);
}

TEST(PodgladSkaner, DocumentsTheScannerReadsAsTheStreamReaderDoes)
{
    using enum SkanOczekiwanie;
    struct Case
    {
        const char *name;
        QByteArray xml;
    };
    // A row is a label and a finished document, built before the loop starts. Several rows have a
    // counterpart in the next test that marks the other side of a limit: sixty nested X elements
    // here and sixty-one there, &#x10FFFF; here and &#1114112; there, which is one code point
    // further.
    const Case cases[] = {
            {"the landed default document", skanDokument()},
            {"a current stage no stage has", skanDokument([](SkanDok &d) { d.aktEtap = "999"; })},
            {"no ETA/AKT_ETAP", skanDokument([](SkanDok &d) { d.eta.clear(); })},
            {"an estimate of its time only",
             skanDokument([](SkanDok &d) { d.eta = "<AKT_ETAP><CZAS>59</CZAS></AKT_ETAP>"; })},
            {"statuses 9 and abc, stage status 4x", skanDokument([](SkanDok &d) {
                 // An unknown status or one with a letter in it does not refuse the document,
                 // unlike a vehicle or stage id that is no number. Both readers have to accept
                 // these values and make the same texts of them.
                 d.statusZlecenia = "9";
                 d.statusEtapu = "4x";
             })},
            {"status abc, stage status 7", skanDokument([](SkanDok &d) {
                 d.statusZlecenia = "abc";
                 d.statusEtapu = "7";
             })},
            {"an action of three parts", skanDokument([](SkanDok &d) { d.akcja = "a;b;c"; })},
            {"an action without ';'", skanDokument([](SkanDok &d) { d.akcja = "Załadunek"; })},
            {"names left to the caches", skanDokument([](SkanDok &d) {
                 // With no names in the document the readings depend on the callbacks of
                 // skanTestNazwy. A reader that kept an empty name where the other asked the
                 // callback would differ in VehicleName or DriverName.
                 d.pojazdNazwa.clear();
                 d.kierowcaNazwa.clear();
             })},
            {"attachments trimmed", skanDokument([](SkanDok &d) {
                 // White space stands on both sides of one file name, a line end behind the other,
                 // and the last element holds nothing but spaces and is not called PLIK. The two
                 // readers have to trim and join these the same way.
                 d.zalaczniki = "<PLIK> skan1.jpg </PLIK><PLIK>list.pdf\n</PLIK><X>  </X>";
             })},
            {"one attachment",
             skanDokument([](SkanDok &d) { d.zalaczniki = "<PLIK> a b </PLIK>"; })},
            {"an empty list of attachments", skanDokument([](SkanDok &d) { d.zalaczniki = ""; })},
            {"no time of the state", skanDokument([](SkanDok &d) { d.postepData.clear(); })},
            {"no stages", skanDokument([](SkanDok &d) {
                 // The count goes down together with the stages. LICZBA may be smaller than the
                 // number of stages, as the next case shows with 1 for two stages, but a larger
                 // one refuses the document, as 3 for two stages does in the next test.
                 d.liczba = 0;
                 d.etapy.clear();
             })},
            {"more stages than LICZBA", skanDokument([](SkanDok &d) { d.liczba = 1; })},
            {"a number without a slash", skanDokument([](SkanDok &d) { d.numer = "12"; })},
            {"a number with two slashes and letters",
             skanDokument([](SkanDok &d) { d.numer = "Ź/2612ż9/x"; })},
            {"numbers with spaces, signs and many digits", skanDokument([](SkanDok &d) {
                 // The ids hold spaces, a plus sign and thirteen digits, yet their values fit 32
                 // bits: "0000000000102" is 102. The limit concerns the value and not the number
                 // of digits, while 99999999999 is refused in the next test.
                 d.pojazd = " 7 ";
                 d.kierowca = "+3";
                 d.aktEtap = "0000000000102";
                 // 2147483647 is the largest 32-bit signed number and still has to be read. The -5
                 // and the line end and tab around 40 check the sign and the skipping of white
                 // space in the same element.
                 d.eta = "<AKT_ETAP><CZAS>-5</CZAS><DYSTANS>\n40\t</DYSTANS><STATUS>2147483647"
                         "</STATUS></AKT_ETAP>";
             })},
            {"a date that is no date",
             skanDokument([](SkanDok &d) { d.postepData = "2612291015ą0"; })},
            {"an ID of INFO itself", skanZamiana("<POJAZD><ID>", "<ID>99</ID><POJAZD><ID>")},
            {"a NAZWA inside a stage's position",
             skanZamiana("LON=\"19.4\"/>",
                         "LON=\"19.4\"><NAZWA>Zła</NAZWA><DATA>261231000000</DATA></POZYCJA>")},
            {"an element inside POMIAR",
             skanZamiana("<POMIAR>12</POMIAR>", "<POMIAR>1<X>9</X>2</POMIAR>")},
            {"a DATA inside DANE_GPS",
             skanZamiana("<POMIAR>", "<DATA>261230000000</DATA><POMIAR>")},
            {"a CZAS outside ETA/AKT_ETAP", skanZamiana("<ETA>", "<ETA><CZAS>7</CZAS>")},
            {"a vehicle id given twice is joined",
             skanZamiana("<ID>7</ID>", "<ID>7</ID><NAZWA>x</NAZWA><ID>1</ID>")},
            {"entities and references in text",
             skanZamiana("<NAZWA>Załadunek</NAZWA>",
                         "<NAZWA>A &amp; B &lt;x&gt; &quot;q&quot; &apos;a&apos; &#261;&#x17C;"
                         "&#X;</NAZWA>")
                     .replace("&#X;", "&#0065;&#x10FFFF;&#9;&#13;&#10;")},
            {"entities and references in attributes",
             skanZamiana("NAZWA=\"Dostawa palet\"",
                         "NAZWA=\"D &amp; o &lt;&gt; &apos; &quot; &#x142;&#13;&#10;&#9;\"")},
            {"attributes in single quotes, the other quote inside",
             skanZamiana("NAZWA=\"Dostawa palet\"", "NAZWA='Dostawa \"ekspres\"' ")
                     .replace("ID=\"101\"", "ID = '101'")},
            {"tabs and line ends in an attribute",
             skanZamiana("NAZWA=\"Dostawa palet\"", "NAZWA=\"a\tb\r\nc\nd\re\r\r\nf\"")},
            {"line ends in text and CDATA", skanDokument([](SkanDok &d) {
                 // XML makes one line feed of "\r\n" and of a lone "\r", so this text becomes
                 // "a\nb\nc\n\n\nd". The run "\n\r\r\n" is the hard part: it is three line ends,
                 // and neither two nor four.
                 d.tresc = "a\r\nb\rc\n\r\r\nd";
                 d.nazwa = "x";
                 d.pojazdNazwa = "WA\r\n1234\r";
             })},
            {"CDATA holding markup",
             skanDokument([](SkanDok &d) { d.tresc = "<b>&amp;</b> ]] >"; })},
            {"an empty CDATA message", skanDokument([](SkanDok &d) { d.tresc = ""; })},
            {"the message's first node is its text",
             skanZamiana("<TRESC><![CDATA[", "<TRESC>przed &amp; <![CDATA[")},
            {"the message's first node is whitespace",
             skanZamiana("<TRESC><![CDATA[", "<TRESC>\r\n  <![CDATA[")},
            {"a comment splits the message's text",
             skanZamiana("<TRESC><![CDATA[Jestem na miejscu]]>", "<TRESC>a<!-- x -->b")},
            {"an empty CDATA before the message",
             skanZamiana("<TRESC><![CDATA[", "<TRESC><![CDATA[]]><![CDATA[")},
            {"the message after an element inside it",
             skanZamiana("<TRESC><![CDATA[", "<TRESC><B>w</B>po<![CDATA[")},
            {"no message text",
             skanZamiana("<TRESC><![CDATA[Jestem na miejscu]]></TRESC>", "<TRESC/>")},
            {"a value of text, CDATA and a comment",
             skanZamiana("<NAZWA>Załadunek</NAZWA>",
                         "<NAZWA>a<![CDATA[<b>]]>c<!--x-->d&amp;</NAZWA>")},
            {"comments and whitespace everywhere",
             [] {
                 // The pair "><" also occurs behind the declaration and on both sides of the CDATA
                 // section, so the comments land there too. The message's first node thereby
                 // becomes white space. A single '-' inside a comment is allowed, and the two-byte
                 // letter checks that a comment's bytes are stepped over correctly.
                 QByteArray t = skanDokument();
                 t.replace("><", ">\r\n\t <!-- komentarz - z \xc5\x82 -->\r\n <");
                 return t;
             }()},
            {"no declaration", skanDokument().mid(skanDokument().indexOf("<ZLECENIE"))},
            {"a declaration in single quotes, standalone",
             skanZamiana("<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                         "<?xml  version = '1.0'\tencoding='utf-8' standalone=\"yes\" ?>")},
            {"a declaration of the version alone",
             skanZamiana("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<?xml version='1.0'?>")},
            {"spaces in tags", skanZamiana("<LKM/>", "<LKM  a='1'\r\n b=\"2\" />")
                                       .replace("</NAZWA></POJAZD>", "</NAZWA\t></POJAZD >")},
            {"names with digits, dots, dashes",
             skanZamiana("<LKM/>", "<L.K-M_2 x.y-z='1'></L.K-M_2>")},
            {"characters of one to four bytes", skanDokument([](SkanDok &d) {
                 // The three-byte and four-byte characters are followed by U+007F and U+0085.
                 // These are control codes, but XML 1.0 permits them in text, while \x01 in the
                 // next test makes the document unreadable.
                 d.tresc = "zażółć \xe2\x82\xac \xf0\x9f\x9a\x9a \x7f\xc2\x85";
             })},
            {"bytes behind the document element", skanDokument() + "<śmieci & \x01"},
            // the reader expects the elements in the server's order; these differ from it
            {"names the expected ones begin",
             skanZamiana("<POJAZD><ID>7</ID>",
                         "<POJAZDY><ID>5</ID></POJAZDY><POJAZD><ID_>6</ID_><ID>7</ID>")},
            {"the expected element under another parent",
             skanZamiana("</NAZWA></POJAZD><KIEROWCA>",
                         "</NAZWA><KIEROWCA><ID>9</ID></KIEROWCA></POJAZD><KIEROWCA>")},
            {"the driver before the vehicle, a stage's elements reversed", [] {
                 SkanDok d;
                 d.etapy = "<ETAP ID=\"101\"><POZYCJA LAT=\"1\" LON=\"2\"/><ADRES>A</ADRES>"
                           "<NAZWA>N</NAZWA><DATA>261229080000</DATA></ETAP>";
                 // The count has to follow the single stage written above; with the default of 2
                 // the document would have fewer stages than LICZBA and be refused.
                 d.liczba = 1;
                 QByteArray t = velmo::test::podglad::xml(d);
                 const QByteArray pojazd = "<POJAZD><ID>7</ID><NAZWA>WA 1234</NAZWA></POJAZD>";
                 // The vehicle is taken out before it is put back behind the driver. In the other
                 // order this replace, which removes every occurrence, would also delete the copy
                 // just inserted. The text has to match the rendered element byte for byte, or
                 // nothing is moved.
                 t.replace(pojazd, "");
                 t.replace("</KIEROWCA>", QByteArray("</KIEROWCA>" + pojazd));
                 return t;
             }()},
            {"INFO's attributes in another order",
             skanZamiana("DATA=\"261229\" NUMER=\"0012/261229\" UID=\"12\"",
                         "UID=\"12\" NUMER=\"0012/261229\" DATA=\"261229\"")},
            {"another attribute in an expected one's place, a name continued",
             skanZamiana(" NUMER=\"0012/261229\"", " NR=\"x\" NUMER=\"0012/261229\" UIDY=\"5\"")},
            {"the document element without attributes",
             skanZamiana("<ZLECENIE NAZWA=\"Dostawa palet\">", "<ZLECENIE>")},
            {"the document element's NAZWA behind others, a name continued",
             skanZamiana(" NAZWA=\"Dostawa palet\"",
                         " NAZWAX=\"a\" NAZWA=\"Dostawa palet\" N=\"b\"")},
            {"the document element's NAZWA spaced, in single quotes",
             skanZamiana(" NAZWA=\"Dostawa palet\"", "\r\n NAZWA = 'Dostawa palet'")},
            {"expected attributes in single quotes, spaced, with references",
             skanZamiana("DATA=\"261229\" NUMER=\"0012/261229\" UID=\"12\"",
                         "DATA='261229' NUMER = \"0012/261229\"  UID=\"1&#50;\"")
                     .replace("ID=\"101\"", "ID=\"1&#48;1\"")},
            {"a stage's elements again inside its position",
             skanZamiana("LON=\"19.4\"/>",
                         "LON=\"19.4\"><ETAP ID=\"5\"><DATA>261231000000</DATA></ETAP></POZYCJA>")},
            // names, texts and values around the sixteen bytes the usual forms are read in
            {"names of fifteen, sixteen and more bytes",
             skanZamiana("<LKM/>", "<ABCDEFGHIJKLMNO>a</ABCDEFGHIJKLMNO><ABCDEFGHIJKLMNOP>b"
                                   "</ABCDEFGHIJKLMNOP><ELEMENT_O_DLUGIEJ_NAZWIE x='1'>c"
                                   "</ELEMENT_O_DLUGIEJ_NAZWIE >")},
            {"texts of fifteen and sixteen plain bytes", skanDokument([](SkanDok &d) {
                 // Fifteen plain bytes and the '<' behind them fill sixteen bytes exactly, so the
                 // end of the text is the last byte of the first load. With sixteen letters that
                 // load holds no end at all, and the reading has to go on to the next one.
                 d.pojazdNazwa = "ABCDEFGHIJKLMNO";
                 d.kierowcaNazwa = "ABCDEFGHIJKLMNOP";
             })},
            {"texts of fifteen plain bytes and a reference or a letter",
             skanDokument([](SkanDok &d) {
                 // The sixteenth byte is the '&' of the reference in one name and the first of the
                 // two bytes of "ł" in the other. A reading that took the first sixteen bytes for
                 // plain text would miss the reference or cut the letter in half.
                 d.pojazdNazwa = "ABCDEFGHIJKLMNO&amp;";
                 d.kierowcaNazwa = "ABCDEFGHIJKLMNOł";
             })},
            {"texts of fifteen plain bytes and a line end", skanDokument([](SkanDok &d) {
                 // The "\r" is the sixteenth byte and its "\n" the seventeenth, so the two halves
                 // of one line end fall into different loads and still have to give a single line
                 // feed.
                 d.pojazdNazwa = "ABCDEFGHIJKLMNO\r\n";
                 d.kierowcaNazwa = "ABCDEFGHIJKLMNOPQ";
             })},
            {"expected values of fifteen and sixteen plain bytes",
             skanZamiana("UID=\"12\"", "UID=\"123456789012345\"")
                     .replace("LICZBA=\"2\"", "LICZBA=\"0000000000000002\"")},
            {"expected values of fifteen plain bytes and a reference or a letter",
             skanZamiana("UID=\"12\"", "UID=\"123456789012345&#54;\"")
                     .replace("AKCJA=\"5;Rozładunek\"", "AKCJA=\"5;Rozladunek123ł\"")},
            {"elements nested as deep as the scanner reads",
             skanZamiana("<LKM/>", "<LKM>" + QByteArray("<X>").repeated(60)
                                           + QByteArray("</X>").repeated(60) + "</LKM>")},
    };
    // SCOPED_TRACE adds the case's label to the failures raised inside skanSprawdz, whose own line
    // numbers are the same for the whole table.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        skanSprawdz(k.xml, Czyta);
    }
}

TEST(PodgladSkaner, DocumentsLeftToTheStreamReader)
{
    using enum SkanOczekiwanie;
    // This has to be the declaration the default document begins with, byte for byte, because the
    // cases below find it with skanZamiana and put something else in its place or behind it.
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    struct Case
    {
        const char *name;
        QByteArray xml;
        SkanOczekiwanie ocz;
    };
    // Oddaje marks XML the stream reader accepts, such as a DOCTYPE or a namespace; Odmawiaja
    // marks what neither accepts. Behind the document element the rows here and above differ in
    // one point: stray markup is read there, a byte that can't be UTF-8 refuses the document, and
    // a sequence cut at the very end is left to the stream reader.
    const Case cases[] = {
            {"a DOCTYPE", skanZamiana(decl, decl + "<!DOCTYPE ZLECENIE>"), Oddaje},
            {"an entity declared in the DOCTYPE",
             skanZamiana(decl, decl + "<!DOCTYPE ZLECENIE [<!ENTITY e 'zz'>]>")
                     .replace("Dostawa palet", "&e;"),
             Oddaje},
            {"a processing instruction", skanZamiana(decl, decl + "<?foo bar?>"), Oddaje},
            {"a processing instruction inside", skanZamiana("<LKM/>", "<?foo bar?>"), Oddaje},
            {"another encoding",
             skanZamiana(decl, "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>")
                     .replace("Dostawa palet", "Dostawa \xb1"),
             Oddaje},
            {"the encoding by another name",
             skanZamiana(decl, "<?xml version=\"1.0\" encoding=\"utf8\"?>"), Oddaje},
            {"a byte order mark", "\xef\xbb\xbf" + skanDokument(), Oddaje},
            {"U+FEFF in a value", skanDokument([](SkanDok &d) { d.tresc = "\xef\xbb\xbfx"; }),
             Oddaje},
            {"U+FEFF by reference", skanZamiana("<NAZWA>Załadunek", "<NAZWA>&#xFEFF;Załadunek"),
             Oddaje},
            {"a namespace", skanZamiana("<LKM/>", "<p:LKM xmlns:p='u' p:a='1'/>"), Oddaje},
            {"a default namespace", skanZamiana("<LKM/>", "<LKM xmlns='u'/>"), Oddaje},
            {"a name beyond ASCII", skanZamiana("<LKM/>", "<ŹRÓDŁO ąę='1'/>"), Oddaje},
            {"a sequence cut at the very end", skanDokument() + "\xc3", Oddaje},
            {"an unknown entity", skanZamiana("Załadunek", "Za&foo;"), Odmawiaja},
            {"an ampersand alone", skanZamiana("Załadunek", "Za & b"), Odmawiaja},
            {"an entity without its end", skanZamiana("Załadunek", "Za&amp b"), Odmawiaja},
            {"a reference to no character", skanZamiana("Załadunek", "&#0;"), Odmawiaja},
            {"a reference to U+FFFE", skanZamiana("Załadunek", "&#xFFFE;"), Odmawiaja},
            {"a reference to a surrogate", skanZamiana("Załadunek", "&#xD800;"), Odmawiaja},
            {"a reference beyond Unicode", skanZamiana("Załadunek", "&#1114112;"), Odmawiaja},
            {"a reference in capital X", skanZamiana("Załadunek", "&#X41;"), Odmawiaja},
            {"an empty reference", skanZamiana("Załadunek", "&#;"), Odmawiaja},
            {"broken nesting", skanZamiana("</NAZWA></POJAZD>", "</NAZWY></POJAZD>"), Odmawiaja},
            {"an end tag too many", skanZamiana("<LKM/>", "</LKM>"), Odmawiaja},
            {"]]> in text", skanZamiana("Załadunek", "a]]>b"), Odmawiaja},
            {"a control character",
             skanZamiana("Załadunek", "a\x01"
                                      "b"),
             Odmawiaja},
            {"a byte that is no UTF-8",
             skanZamiana("Załadunek", "a\xff"
                                      "b"),
             Odmawiaja},
            {"an overlong sequence", skanZamiana("Załadunek", "a\xc0\xaf"), Odmawiaja},
            {"the first byte of two without its second",
             skanZamiana("Załadunek", "a\xc5"
                                      "b"),
             Odmawiaja},
            {"the first byte of two without its second in an attribute",
             skanZamiana("UID=\"12\"", "UID=\"1\xc5\""), Odmawiaja},
            {"the first byte of two without its second in CDATA",
             skanZamiana("<![CDATA[", "<![CDATA[\xc5"
                                      "a"),
             Odmawiaja},
            {"the first byte of two followed by another first byte",
             skanZamiana("Załadunek", "a\xc5\xc5\x82"), Odmawiaja},
            {"an encoded surrogate", skanZamiana("Załadunek", "a\xed\xa0\x80"), Odmawiaja},
            {"U+FFFF", skanZamiana("Załadunek", "a\xef\xbf\xbf"), Odmawiaja},
            {"no UTF-8 behind the document element", skanDokument() + "\xff", Odmawiaja},
            {"an attribute twice", skanZamiana("UID=\"12\"", "UID=\"12\" UID=\"13\""), Odmawiaja},
            {"an expected attribute again behind others",
             skanZamiana("UID=\"12\"", "UID=\"12\" X=\"1\" DATA=\"13\""), Odmawiaja},
            {"'<' in an expected attribute", skanZamiana("DATA=\"261229\"", "DATA=\"26<1229\""),
             Odmawiaja},
            {"attributes without a space", skanZamiana("UID=\"12\"", "UID=\"12\"A=\"1\""),
             Odmawiaja},
            {"'<' in an attribute", skanZamiana("UID=\"12\"", "UID=\"1<2\""), Odmawiaja},
            {"an attribute without quotes", skanZamiana("UID=\"12\"", "UID=12"), Odmawiaja},
            {"an attribute without a value", skanZamiana("UID=\"12\"", "UID"), Odmawiaja},
            {"'--' in a comment", skanZamiana("<LKM/>", "<!-- a -- b -->"), Odmawiaja},
            {"a comment ending in '--->'", skanZamiana("<LKM/>", "<!-- a --->"), Odmawiaja},
            {"text before the document element", "x" + skanDokument(), Odmawiaja},
            {"whitespace before the declaration", " " + skanDokument(), Odmawiaja},
            {"version 1.1", skanZamiana("1.0", "1.1"), Odmawiaja},
            {"a declaration without its version", skanZamiana("version=\"1.0\" ", ""), Odmawiaja},
            {"standalone before the encoding",
             skanZamiana(decl, "<?xml version=\"1.0\" standalone=\"no\" encoding=\"UTF-8\"?>"),
             Odmawiaja},
            {"a space in '/ >'", skanZamiana("<LKM/>", "<LKM/ >"), Odmawiaja},
            {"a space in '</ '", skanZamiana("</NAZWA></POJAZD>", "</ NAZWA></POJAZD>"), Odmawiaja},
            {"an end tag whose name continues the open one's",
             skanZamiana("</NAZWA></POJAZD>", "</NAZWAX></POJAZD>"), Odmawiaja},
            {"an end tag of the open one's name cut",
             skanZamiana("</NAZWA></POJAZD>", "</NAZW></POJAZD>"), Odmawiaja},
            {"an end tag closing itself", skanZamiana("</NAZWA></POJAZD>", "</NAZWA/></POJAZD>"),
             Odmawiaja},
            {"an end tag of seventeen bytes differing in its last",
             skanZamiana("<LKM/>", "<ABCDEFGHIJKLMNOPQ>a</ABCDEFGHIJKLMNOPR>"), Odmawiaja},
            {"elements nested deeper than the scanner reads",
             skanZamiana("<LKM/>", "<LKM>" + QByteArray("<X>").repeated(61)
                                           + QByteArray("</X>").repeated(61) + "</LKM>"),
             Oddaje},
            {"an empty document", QByteArray(), Odmawiaja},
            {"the declaration alone", decl, Odmawiaja},
            {"not XML", "Zlecenie 12", Odmawiaja},
            {"cut short", skanDokument().left(300), Odmawiaja},
            {"cut inside a CDATA section", skanDokument().left(skanDokument().indexOf("]]>")),
             Odmawiaja},
            {"another document", "<TRASA><ETAP/></TRASA>", Odmawiaja},
            {"ZLECENIE alone", "<ZLECENIE NAZWA='x'/>", Odmawiaja},
            {"a document element whose name continues",
             skanZamiana("<ZLECENIE NAZWA", "<ZLECENIEX NAZWA")
                     .replace("</ZLECENIE>", "</ZLECENIEX>"),
             Odmawiaja},
            {"no WIADOMOSC",
             [] {
                 QByteArray t = skanDokument();
                 const qsizetype a = t.indexOf("<WIADOMOSC>");
                 // The number 12 is the length of "</WIADOMOSC>", so the removed stretch runs from
                 // the start tag to the end of the end tag. What remains is well-formed XML, and
                 // the refusal comes from the missing element alone.
                 return t.remove(a, t.indexOf("</WIADOMOSC>") + 12 - a);
             }(),
             Odmawiaja},
            {"no ETA", skanZamiana("<ETA>", "<ETX>").replace("</ETA>", "</ETX>"), Odmawiaja},
            {"fewer stages than LICZBA", skanDokument([](SkanDok &d) { d.liczba = 3; }), Odmawiaja},
            {"a vehicle id that is no number",
             skanDokument([](SkanDok &d) { d.pojazd = "siedem"; }), Odmawiaja},
            {"a number beyond 32 bits", skanDokument([](SkanDok &d) { d.pojazd = "99999999999"; }),
             Odmawiaja},
            {"a stage id that is no number", skanZamiana("ID=\"101\"", "ID=\"1O1\""), Odmawiaja},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        skanSprawdz(k.xml, k.ocz);
    }
}

// A document of the benchmark's kind with random stages and texts full of what must be escaped.
class PodgladSkanerLosowy
{
public:
    // A fixed seed makes a failing document come back in the next run of the same build. Another
    // standard library may draw other numbers from it, because the standard fixes the engine's
    // sequence but not how uniform_int_distribution uses it.
    explicit PodgladSkanerLosowy(unsigned ziarno)
        : m_los(ziarno)
    {}

    // Both bounds are included, so the last index of an array is its size minus one, and `od` must
    // not exceed `do_`. Each call advances the shared generator, so a draw added anywhere changes
    // the documents that follow it.
    int liczba(int od, int do_) { return std::uniform_int_distribution<int>(od, do_)(m_los); }

    // Raw text: letters, Polish letters, markup characters, line ends and longer characters.
    QByteArray surowy(int maks)
    {
        // The pieces are whole characters or longer, so a text put together from them is valid
        // UTF-8 however they fall. Neighbours can still form new patterns: "]" , "]" and ">" make
        // the same "]]>" that is also a piece, and "\r" before "\n" makes one line end.
        static const char *kKawalki[]
                = {"a",  "Z",  "7",  " ",  "ł", "Ż",   "€", "\xf0\x9f\x9a\x9a",
                   "&",  "<",  ">",  "\"", "'", "]]>", "]", "\r\n",
                   "\r", "\n", "\t", ";",  "/"};
        QByteArray t;
        // The bound counts pieces and not bytes: surowy(3) can give twelve bytes when the
        // four-byte character comes up three times. Zero pieces are possible too, so empty names
        // and messages occur among the documents.
        const int n = liczba(0, maks);
        for (int i = 0; i < n; ++i)
            t += kKawalki[liczba(0, int(std::size(kKawalki)) - 1)];
        return t;
    }

    // The text written as character data (and sometimes a CDATA section, a comment, a reference).
    QByteArray tekst(const QByteArray &s)
    {
        // About one text in four becomes a CDATA section. A text with "]]>" in it can't, since
        // that would end the section early. The test looks at the joined text and so also finds
        // the sequence where separate pieces have formed it.
        if (liczba(0, 3) == 0 && !s.contains("]]>"))
            return "<![CDATA[" + s + "]]>";
        QByteArray t;
        for (const char c : s) {
            // The text goes through byte by byte, and bytes of 0x80 and above are copied
            // unchanged. A '>' may stay as it is unless the output so far ends in "]]", where XML
            // forbids it. A "\r" written as &#13; stays a carriage return, while a bare one is
            // read as a line feed, so both forms come up.
            if (c == '&')
                t += liczba(0, 1) ? "&amp;" : "&#38;";
            else if (c == '<')
                t += liczba(0, 1) ? "&lt;" : "&#x3C;";
            else if (c == '>')
                t += liczba(0, 1) || t.endsWith("]]") ? "&gt;" : ">";
            else if (c == '\r' && liczba(0, 1))
                t += "&#13;";
            else
                t += c;
            // a comment only between characters, never inside one of several bytes
            if (std::uint8_t(c) < 0x80 && liczba(0, 30) == 0)
                t += "<!--k-->";
        }
        return t;
    }

    // An attribute: its name, the text in one of the quotes.
    QByteArray atrybut(const char *nazwa, const QByteArray &s)
    {
        // Only the quote that encloses the value has to be escaped; the other kind stays bare
        // inside it. Bare tabs and line ends are read as spaces in an attribute, while &#10; keeps
        // its line feed, so the readers have to tell the two apart.
        const char q = liczba(0, 1) ? '"' : '\'';
        QByteArray t = QByteArray(" ") + nazwa + "=" + q;
        for (const char c : s) {
            if (c == '&')
                t += "&amp;";
            else if (c == '<')
                t += "&lt;";
            else if (c == q)
                t += q == '"' ? "&quot;" : "&apos;";
            else if (c == '\n' && liczba(0, 1))
                t += "&#10;";
            else
                t += c;
        }
        return t + q;
    }

    QByteArray dokument(int n)
    {
        // The number carries n in front and a day in March 2026 behind the slash: n = 7 may give
        // "0007/260311". Since n differs between the documents of one test, so do their numbers,
        // which the refresh test below uses as keys.
        const QByteArray nr = QByteArray::number(n).rightJustified(4, '0') + "/2603"
                              + QByteArray::number(liczba(10, 12));
        const int etapow = liczba(0, 6);
        // One document in three gets line ends and spaces between its elements. The same string
        // also stands before the document element, but behind the declaration where there is one,
        // because a declaration has to be the first thing in a document.
        const QByteArray ws = liczba(0, 2) ? QByteArray() : QByteArray("\r\n  ");
        QByteArray etapy;
        // The condition draws afresh at each check, but the draw matters only at e = etapow + 1.
        // For etapow = 3 there are three or four stages: never fewer than the LICZBA written
        // below, which would refuse the document. With at most seven stages the ids n * 10 + e
        // don't meet those of the next document.
        for (int e = 1; e <= etapow + liczba(0, 1); ++e)
            etapy += "<ETAP" + atrybut("ID", QByteArray::number(n * 10 + e)) + ">" + ws
                     + "<DATA>2603101" + QByteArray::number(e % 10) + "0000</DATA><NAZWA>"
                     + tekst(surowy(8)) + "</NAZWA><ADRES>" + tekst(surowy(20)) + "</ADRES>" + ws
                     + "<POZYCJA LAT=\"52.2\" LON='21.0'/></ETAP>" + ws;
        QByteArray pliki;
        // From none to three attachments, whose names may be empty. With none the whole ZALACZNIKI
        // element is left out below, so documents with and without it both occur.
        for (int p = liczba(0, 3); p > 0; --p)
            pliki += "<PLIK>" + tekst(surowy(6)) + "</PLIK>";
        // The current stage's id is n * 10 plus 0 to etapow, and stages count from 1, so a drawn 0
        // names a stage the document doesn't have. A vehicle id of 0 can be drawn as well, and one
        // ETA in four has no AKT_ETAP. These documents have to be read all the same.
        return QByteArray(liczba(0, 1) ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" : "") + ws
               + "<ZLECENIE" + atrybut("NAZWA", surowy(12)) + ">" + ws + "<INFO DATA=\"260310\""
               + atrybut("NUMER", nr) + atrybut("UID", surowy(3)) + "><POJAZD><ID>"
               + QByteArray::number(liczba(0, 300)) + "</ID><NAZWA>" + tekst(surowy(8))
               + "</NAZWA></POJAZD>" + ws + "<KIEROWCA><ID>3</ID><NAZWA>" + tekst(surowy(10))
               + "</NAZWA></KIEROWCA><ETAPY" + atrybut("LICZBA", QByteArray::number(etapow)) + ">"
               + etapy + "</ETAPY></INFO>" + ws + "<POSTEP><STATUS"
               + atrybut("ZLECENIE", QByteArray::number(liczba(0, 6)))
               + atrybut("ETAP", QByteArray::number(liczba(0, 4)))
               + "/><DATA>260310101500</DATA><AKT_ETAP"
               + atrybut("ID", QByteArray::number(n * 10 + liczba(0, etapow)))
               + atrybut("XID", "55") + atrybut("AKCJA", surowy(10)) + "/>" + ws
               + "<WIADOMOSC><DATA>260310101000</DATA><TRESC>" + tekst(surowy(40))
               + "</TRESC></WIADOMOSC><DANE_GPS><POMIAR>" + tekst(surowy(3))
               + "</POMIAR><DATA_GPS>260310101400</DATA_GPS></DANE_GPS>"
               + (pliki.isEmpty() ? QByteArray() : "<ZALACZNIKI>" + pliki + "</ZALACZNIKI>")
               + "</POSTEP><ETA>"
               + (liczba(0, 3) ? "<AKT_ETAP><CZAS>" + QByteArray::number(liczba(-1, 500))
                                         + "</CZAS><DYSTANS>" + QByteArray::number(liczba(0, 900))
                                         + "</DYSTANS><STATUS>" + QByteArray::number(liczba(0, 2))
                                         + "</STATUS></AKT_ETAP>"
                               : QByteArray())
               + "</ETA></ZLECENIE>" + ws;
    }

    // The document with a few bytes removed, doubled or replaced.
    QByteArray uszkodzony(QByteArray t)
    {
        // The bytes are markup, a control character, the two bytes of one accented letter, which
        // can now land apart, a byte UTF-8 never uses, and a space.
        static const char kBajty[] = "<>&;/\"'=![]-\x01\xc3\xa9\xff ";
        for (int i = liczba(1, 3); i > 0 && !t.isEmpty(); --i) {
            // The position is drawn anew for each damage because the size changes in between; the
            // loop's condition keeps the range valid when the text has been emptied.
            const qsizetype p = liczba(0, int(t.size()) - 1);
            switch (liczba(0, 2)) {
            case 0:
                // QByteArray cuts the length off at the end of the text, so a place near the end
                // removes fewer bytes than drawn. The mid() of the next case does the same.
                t.remove(p, liczba(1, 4));
                break;
            case 1:
                // The copy goes in front of its original: with p = 1 and two bytes "abcd" becomes
                // "abcbcd". Doubling can repeat part of a tag, an attribute or a character.
                t.insert(p, t.mid(p, liczba(1, 4)));
                break;
            default:
                // sizeof counts the array's closing zero, so the last usable index is the size
                // minus two and no zero byte is put into a document. The drawn byte may equal the
                // one already there, so some documents come out undamaged.
                t[p] = kBajty[liczba(0, int(sizeof(kBajty)) - 2)];
                break;
            }
        }
        return t;
    }

private:
    // The single source of chance for a generator object: the order of calls, and not n alone,
    // decides what a document contains.
    std::mt19937 m_los;
};

TEST(PodgladSkaner, RandomDocumentsReadAsTheStreamReaderReadsThem)
{
    PodgladSkanerLosowy los(94);
    for (int n = 1; n <= 400; ++n) {
        const QByteArray xml = los.dokument(n);
        // The whole document is the trace, so a failure prints the XML it came from and the case
        // can be copied into the table above.
        SCOPED_TRACE(xml.toStdString());
        skanSprawdz(xml, SkanOczekiwanie::Czyta);
        // One failing document is enough to print; without the stop a common error would print
        // hundreds of them.
        if (::testing::Test::HasFailure())
            break;
    }
}

TEST(PodgladSkaner, DamagedDocumentsNeverReadOtherwiseThanByTheStreamReader)
{
    PodgladSkanerLosowy los(1994);
    const TNazwy nazwy = skanTestNazwy();
    // Counts the damaged documents the scanner still read, for the check behind the loop.
    int czytane = 0;
    for (int n = 1; n <= 3000; ++n) {
        const QByteArray xml = los.uszkodzony(los.dokument(n));
        SCOPED_TRACE(xml.toStdString());
        TCommisionInfo wzor, skan;
        const bool wzorCzyta = CzytajDokumentStrumieniem(xml, wzor, nazwy);
        const bool skanCzyta = CzytajDokumentSkanem(xml, skan, nazwy);
        // Nothing is asked when the scanner gives a document up, since it may do so with any of
        // them. The rule runs one way: what it reads, the stream reader must read too, and with
        // the same record. That is why skanSprawdz, which needs the outcome beforehand, isn't used
        // here.
        if (skanCzyta) {
            ++czytane;
            ASSERT_TRUE(wzorCzyta);
            ASSERT_EQ(skanRoznice(skan, wzor), "");
        }
    }
    // A scanner that gave up every document would pass the loop above without one comparison. This
    // floor keeps the test from passing empty.
    EXPECT_GT(czytane, 100) << "damage that leaves a document readable is read by the scanner too";
}

// A refresh of many documents, whose texts now repeat (the same stages, drivers and messages)
// and now differ, more of them than a refresh shares, among them documents the scanner leaves to
// the stream reader and broken ones: every listed order is the stream reader's record of its
// document.
TEST(PodgladSkaner, ARefreshOfManyDocumentsListsEachAsTheStreamReaderReadsIt)
{
    namespace pd = velmo::test::podglad;
    PodgladSkanerLosowy los(4094);
    const TNazwy nazwy = skanTestNazwy();
    std::vector<std::pair<QByteArray, QByteArray>> pliki;
    // The third name holds an entity, so a repeated stage name also occurs in a form whose bytes
    // differ from its text.
    const char *kNazwyEtapow[] = {"Załadunek", "Rozładunek", "Postój &amp; tankowanie", "Etap"};
    for (int n = 1; n <= 3000; ++n) {
        const QByteArray plik = QByteArray::number(n) + ".xml";
        // Two files in three are random documents; the third is a default document with a few
        // values that repeat. The cycles below have different lengths, so the repeated values come
        // in changing combinations.
        if (n % 3) {
            pliki.push_back({plik, los.dokument(n)});
            continue;
        }
        pd::Dok d;
        d.numer = QByteArray::number(n).rightJustified(5, '0') + "/261229";
        // The vehicle id runs from 1 to 5 and is never 0, so these documents are expected in the
        // list as long as they can be read.
        d.pojazd = QByteArray::number(1 + n % 5);
        d.kierowcaNazwa = n % 2 ? "Jan Nowak" : "Anna Wiśniewska";
        d.tresc = n % 4 ? "Jestem na miejscu" : "Korek na A2";
        d.akcja = n % 6 ? "5;Rozładunek" : "7;Rozładunek";
        d.zalaczniki = n % 9 ? "<PLIK>skan.pdf</PLIK>" : "<PLIK> skan.pdf </PLIK>";
        d.etapy.replace("Załadunek", kNazwyEtapow[n % 4]);
        QByteArray xml = pd::xml(d);
        // 51 and 87 are multiples of 3, so their multiples do get past the branch above: 58 files
        // receive the instruction and 34 the changed tag. Numbers 1479 and 2958 receive both and
        // count as unreadable.
        if (n % 51 == 0)
            xml.replace("<ZLECENIE", "<?instrukcja x?><ZLECENIE"); // left to the stream reader
        // The end tag stays </ETA>, so the document's nesting is broken as well.
        if (n % 87 == 0)
            xml.replace("<ETA>", "<ETX>"); // no ETA: neither reads it
        pliki.push_back({plik, xml});
    }
    // The expected records are kept by order number, so the comparison below doesn't depend on the
    // order in which the list holds them.
    std::map<QString, TCommisionInfo> wzory;
    int bledne = 0;
    for (const auto &[plik, xml] : pliki) {
        // A document that can't be read counts as an error. One that reads but has vehicle id 0,
        // as the random documents may, is neither an error nor expected in the list.
        TCommisionInfo c;
        if (!CzytajDokumentStrumieniem(xml, c, nazwy))
            ++bledne;
        else if (c.VehicleId > 0)
            wzory.emplace(c.CommisionNo, c);
    }
    // Makes sure the files did contain unreadable documents, so that the equal counts below are
    // not two zeros.
    EXPECT_GT(bledne, 0);
    TZleceniaPodglad lista;
    // Answers yes for every vehicle, so no order is missing from the list because its vehicle is
    // unknown.
    lista.PojazdWBazie = [](std::int32_t) {
        return true;
    };
    lista.Nazwy = nazwy;
    const auto w = lista.Wczytaj(pd::strumien(pliki));
    EXPECT_EQ(w.bledne, bledne);
    // The sizes are asserted before the loop: an order lost in the refresh would not show there,
    // since the loop goes through the listed ones.
    ASSERT_EQ(lista.Lista().size(), wzory.size());
    for (const TCommisionInfo &c : lista.Lista()) {
        const auto it = wzory.find(c.CommisionNo);
        ASSERT_NE(it, wzory.end()) << c.CommisionNo.toStdString();
        ASSERT_EQ(skanRoznice(c, it->second), "") << c.CommisionNo.toStdString();
    }
}

// The nodes themselves, as the reader of the preview meets them.
TEST(PodgladSkaner, TheNodesOfADocument)
{
    using S = PodgladDokumentSkaner;
    const QByteArray xml = "<?xml version='1.0'?><A x='1&amp;2' y=\"b\"><B/>t&lt;<![CDATA[c]]>"
                           "<!--k-->u</A>";
    S s(xml);
    std::vector<std::string> w;
    for (S::Wezel t = s.nastepny(); t != S::Nieobslugiwany; t = s.nastepny()) {
        // A text node hands over its raw bytes and its kind, and DodajTekst decodes them by that
        // kind: "t&lt;" gives "t<", while the bytes of a CDATA section are taken as they are. The
        // decoded text is copied into `w`, as the scanner moves on with the next call.
        if (t == S::Tekst) {
            QByteArray b;
            S::DodajTekst(s.surowy(), s.rodzaj(), b);
            w.push_back((s.rodzaj() == S::wCData ? "cdata " : "text ") + b.toStdString());
        } else {
            w.push_back((t == S::Poczatek ? "<" : "</") + s.nazwa().toByteArray().toStdString());
            if (t == S::Poczatek && s.nazwa() == QByteArrayView("A")) {
                // The attribute x holds a reference, so it is not `zwykly`, that is, its raw bytes
                // are not yet its value; y is plain. An attribute the element doesn't have gives a
                // null pointer, hence the assertion before the first use.
                ASSERT_NE(s.atrybut("x"), nullptr);
                EXPECT_FALSE(s.atrybut("x")->zwykly);
                EXPECT_TRUE(s.atrybut("y")->zwykly);
                EXPECT_EQ(s.atrybut("z"), nullptr);
            }
            if (t == S::Koniec && s.nazwa() == QByteArrayView("A"))
                break;
        }
    }
    // A self-closing <B/> gives a start and an end like any other element, so a caller needs no
    // case for it. The comment gives no node of its own, but the texts around the CDATA section
    // stay separate nodes and are not joined.
    EXPECT_EQ(w,
              (std::vector<std::string>{"<A", "<B", "</B", "text t<", "cdata c", "text u", "</A"}));
    // a self-closing document element ends at once, and nothing follows it
    S k(QByteArrayView("<A x='1'/>"));
    EXPECT_EQ(k.nastepny(), S::Poczatek);
    EXPECT_EQ(k.nastepny(), S::Koniec);
    EXPECT_EQ(k.nazwa(), QByteArrayView("A"));
    EXPECT_EQ(k.nastepny(), S::Nieobslugiwany);
}

// An element of the expected name is read at once, another as always: a longer name that begins
// with it, another name, and the expected one where fewer than sixteen bytes are left; its
// expected attribute in another quote, and another attribute behind it.
TEST(PodgladSkaner, TheExpectedElementAndOthers)
{
    using S = PodgladDokumentSkaner;
    const QByteArray xml = "<A><BC/><B x='1'/><C><B x=\"2\" y=\"3\"/></C><B></B><A/></A>";
    // The lengths stand beside their texts and have to match them: 1 for "B", and 4 for the space,
    // the x, the '=' and the double quote. The last 1 is the number of expected attributes. An
    // attribute in another form, like x='1', is still found, but not by this pattern.
    static const S::Oczekiwany kB = {"B", 1, {{" x=\"", 4}}, 1};
    S s(xml);
    std::vector<std::string> w;
    for (S::Wezel t = s.nastepny(); t != S::Nieobslugiwany; t = s.nastepny()) {
        // The expectation is set again after each node and concerns the elements still to come.
        // The name, the attributes and oczekiwany() asked for below still belong to the node just
        // read.
        s.oczekuj(&kB);
        if (t == S::Poczatek)
            w.push_back("<" + s.nazwa().toByteArray().toStdString()
                        + (s.oczekiwany() ? "!" : ""));
        else if (t == S::Koniec)
            w.push_back("</" + s.nazwa().toByteArray().toStdString());
        if (t == S::Poczatek && s.nazwa() == QByteArrayView("B") && s.atrybut("x"))
            w.push_back("x=" + s.atrybut("x")->surowy.toByteArray().toStdString()
                        + (s.atrybut("y") ? " y=" + s.atrybut("y")->surowy.toByteArray().toStdString()
                                          : std::string()));
    }
    // The "!" marks elements recognised as the expected one. BC begins with B but has no mark, and
    // the B in single quotes has it although its attribute doesn't match the pattern. The B
    // without attributes is marked too and adds no "x=" entry.
    EXPECT_EQ(w, (std::vector<std::string>{"<A", "<BC", "</BC", "<B!", "x=1", "</B", "<C", "<B!",
                                           "x=2 y=3", "</B", "</C", "<B!", "</B", "<A", "</A",
                                           "</A"}));
    // a document that ends inside the expected name is not handled
    S k(QByteArrayView("<A><B"));
    ASSERT_EQ(k.nastepny(), S::Poczatek);
    k.oczekuj(&kB);
    // Two bytes are left, "<B", with neither '>' nor space behind the name. The name might go on,
    // so it must not be taken for the expected element on the strength of these bytes.
    EXPECT_EQ(k.nastepny(), S::Nieobslugiwany);
}

// The documents' twelve-digit dates are read by counting days from the months' first days: every
// day of 2000..2099 and every impossible one (a month 0 or 13, day 0, the day after a month's
// last, 29 February of a common year) reads as the general encoders make of its parts, with the
// times at the ends of their ranges and beyond.
TEST(PodgladSkaner, TwelveDigitDatesReadAsTheirPartsEncode)
{
    // Four times within their ranges and four beyond: hour 24, minute 60, second 60, and 99 in
    // each part.
    const int czasy[][3] = {{0, 0, 0}, {0, 0, 1}, {10, 15, 0}, {23, 59, 59},
                            {24, 0, 0}, {12, 60, 0}, {12, 0, 60}, {99, 99, 99}};
    char tekst[16];
    // 100 years, 14 months, 33 days and 8 times make 369,600 dates. An assertion stops at the
    // first mismatch, so a general error doesn't print them one by one.
    for (int rok = 0; rok <= 99; ++rok)
        for (int miesiac = 0; miesiac <= 13; ++miesiac)
            for (int dzien = 0; dzien <= 32; ++dzien)
                for (const auto &c : czasy) {
                    std::snprintf(tekst, sizeof tekst, "%02d%02d%02d%02d%02d%02d", rok, miesiac,
                                  dzien, c[0], c[1], c[2]);
                    TDateTime data = 0, czas = 0, wzor = 0;
                    // Month 0 together with day 0 counts as "no date" and leaves the time alone:
                    // "260000101500" reads as 10:15, a fraction of about 0.427. A zero in just one
                    // of them, as in "260005101500", is an impossible date.
                    const bool jestData = (miesiac == 0 && dzien == 0)
                                          || velmo::tryEncodeDate(2000 + rok, miesiac, dzien, data);
                    const bool jestCzas = (c[0] == 0 && c[1] == 0 && c[2] == 0)
                                          || velmo::tryEncodeTime(c[0], c[1], c[2], 0, czas);
                    // Both halves have to be valid, or the value stays 0. A good date with the
                    // time 240000 thus gives 0, and not the bare day.
                    if (jestData && jestCzas)
                        wzor = data + czas;
                    const TDateTime v = Robocze::TekstXMLNaDataCzas(QByteArrayView(tekst, 12));
                    // The bits are compared, not the numbers, so a result that is off by the last
                    // digit or is a negative zero fails too. The counted days have to be added to
                    // the time exactly as the encoders' results are.
                    ASSERT_EQ(std::memcmp(&v, &wzor, sizeof v), 0) << tekst << " " << v;
                }
}

// The scanner reads a date of twelve bytes eight and four at a time: dates of every month and the
// days at its ends, of leap and other years, with times at and beyond their limits, and twelve
// bytes with one that is no digit (the bytes next to the digits among them) at any place, as well
// as eleven and thirteen digits, give the stream reader's values. In one refresh, the creation
// days of the order numbers, kept from one document to the next, follow each document: days
// differing in one digit at any place, alternating and repeated.
TEST(PodgladSkaner, DatesAndCreationDaysAsTheStreamReaderReadsThem)
{
    namespace pd = velmo::test::podglad;
    const TNazwy nazwy = skanTestNazwy();
    const char *czasy[] = {"000000", "000001", "101500", "235959", "240000", "126000", "120060"};
    std::vector<QByteArray> daty;
    // 2000, 2004, 2024 and 2096 are leap years and the other three are not, so 29 February is
    // valid in some and impossible in others. Together with the times this makes 4802 dates.
    for (const int rok : {0, 1, 4, 23, 24, 96, 99})
        for (int miesiac = 0; miesiac <= 13; ++miesiac)
            for (const int dzien : {0, 1, 28, 29, 30, 31, 32})
                for (const char *czas : czasy) {
                    char t[16];
                    std::snprintf(t, sizeof t, "%02d%02d%02d%s", rok, miesiac, dzien, czas);
                    daty.emplace_back(t);
                }
    // '/' and ':' are the characters directly below '0' and above '9' in ASCII, where a range
    // check that is off by one would let them through as digits.
    for (int gdzie = 0; gdzie < 12; ++gdzie)
        for (const char inny : {'/', ':', ' ', 'a', '\x7f', '-'}) {
            QByteArray t = "261229101500";
            t[gdzie] = inny;
            daty.push_back(t);
        }
    daty.insert(daty.end(), {"26122910150", "2612291015001", "", "0"});
    for (const QByteArray &data : daty) {
        // The date goes into the time of the state and in place of a stage date, so one document
        // sends it through both fields.
        const QByteArray xml = skanDokument([&](SkanDok &d) {
            d.postepData = data;
            d.etapy.replace("261229080000", data);
        });
        TCommisionInfo wzor, skan;
        // A date that can't be read doesn't refuse the document. Both readers have to accept it
        // and then agree on the value.
        ASSERT_TRUE(CzytajDokumentStrumieniem(xml, wzor, nazwy)) << data.constData();
        ASSERT_TRUE(CzytajDokumentSkanem(xml, skan, nazwy)) << data.constData();
        ASSERT_EQ(skanRoznice(skan, wzor), "") << data.constData();
    }

    // the creation days of a refresh's documents, one after another the same or differing in one
    // digit: numbers as the server writes them, and numbers with a character reference, whose
    // bytes the reading decodes into a document's own memory
    for (const char *przedrostek : {"", "&#48;"}) {
        SCOPED_TRACE(przedrostek);
        std::vector<std::pair<QByteArray, QByteArray>> pliki;
        std::vector<TCommisionInfo> wzory;
        int n = 0;
        // For each of the six digits there are ten documents, in the patterns AAB, ABAB and BBA: a
        // day repeated and then changed, changed back and forth, and changed back after a repeat.
        // A creation day kept from the previous document by mistake shows at the place where the
        // letter changes.
        for (int gdzie = 0; gdzie < 6; ++gdzie)
            for (const char *dni : {"AAB", "ABAB", "BBA"}) {
                for (const char *d = dni; *d; ++d) {
                    QByteArray dzien = "261229";
                    // B differs from A in one digit, one higher, or 8 for a 9, since 9 plus one
                    // would be ':'. Some of the days are impossible on purpose: at place 3
                    // "261229" becomes "261329", with month 13, and the kept day has to follow
                    // that as well.
                    if (*d == 'B')
                        dzien[gdzie] = dzien[gdzie] == '9' ? '8' : char(dzien[gdzie] + 1);
                    pd::Dok dok;
                    ++n;
                    dok.numer = przedrostek + QByteArray::number(n).rightJustified(5, '0') + "/"
                                + dzien;
                    const QByteArray xml = pd::xml(dok);
                    pliki.push_back({QByteArray::number(n) + ".xml", xml});
                    TCommisionInfo c;
                    ASSERT_TRUE(CzytajDokumentStrumieniem(xml, c, nazwy));
                    wzory.push_back(c);
                }
            }
        TZleceniaPodglad lista;
        lista.PojazdWBazie = [](std::int32_t) {
            return true;
        };
        lista.Nazwy = nazwy;
        lista.Wczytaj(pd::strumien(pliki));
        ASSERT_EQ(lista.Lista().size(), wzory.size());
        // The records are compared by position, so the list is expected in the order of the files,
        // which is also that of the rising order numbers.
        for (std::size_t i = 0; i < wzory.size(); ++i)
            EXPECT_EQ(skanRoznice(lista.Lista()[i], wzory[i]), "") << i;
    }
}

// Values and names are told apart by their bytes a few at a time, in loads that overlap: the
// shared texts of a refresh (drivers' names of 1..24 bytes, each differing from the others of its
// length in one byte only, at every place) each stay their own document's; a short date or number
// with a character beyond ASCII at any place, and an attribute whose name differs from one the
// reading looks for in one byte at any place, read as the stream reader reads them.
TEST(PodgladSkaner, ValuesDifferingInOneByteAnywhereStayApart)
{
    namespace pd = velmo::test::podglad;
    const TNazwy nazwy = skanTestNazwy();
    std::vector<std::pair<QByteArray, QByteArray>> pliki;
    std::map<QString, QString> kierowcy;
    int n = 0;
    for (int dl = 1; dl <= 24; ++dl)
        for (int gdzie = -1; gdzie < dl; ++gdzie) {
            // At gdzie = -1 the name is all 'k'; the other rounds put one 'x' at each place in
            // turn. For length 3 these are kkk, xkk, kxk and kkx. Lengths 1 to 24 give 324
            // documents, so names of less than eight bytes, of up to sixteen and of more are all
            // covered.
            pd::Dok d;
            ++n;
            d.numer = QByteArray::number(n).rightJustified(5, '0') + "/261229";
            d.kierowcaNazwa = QByteArray(dl, 'k');
            if (gdzie >= 0)
                d.kierowcaNazwa[gdzie] = 'x';
            // The names differ between documents, so a driver's text handed to the wrong one shows
            // below as another name under that order number.
            kierowcy[QString::fromLatin1(d.numer)] = QString::fromLatin1(d.kierowcaNazwa);
            pliki.push_back({QByteArray::number(n) + ".xml", pd::xml(d)});
        }
    TZleceniaPodglad lista;
    lista.PojazdWBazie = [](std::int32_t) {
        return true;
    };
    lista.Nazwy = nazwy;
    const auto w = lista.Wczytaj(pd::strumien(pliki));
    EXPECT_EQ(w.bledne, 0);
    ASSERT_EQ(lista.Lista().size(), kierowcy.size());
    // A number the map doesn't know yields an empty name from operator[]. The names written above
    // have at least one letter, so that would fail as well.
    for (const TCommisionInfo &c : lista.Lista())
        EXPECT_EQ(c.DriverName, kierowcy[c.CommisionNo]) << c.CommisionNo.toStdString();

    for (int gdzie = 0; gdzie < 12; ++gdzie) {
        QByteArray data = "261229101500";
        // One digit becomes a two-byte letter, so the date has twelve characters but thirteen
        // bytes. A reading that counted bytes and one that counted characters would treat it
        // differently.
        data.replace(gdzie, 1, "ł");
        skanSprawdz(skanDokument([&](SkanDok &d) { d.postepData = data; }),
                    SkanOczekiwanie::Czyta);
        QByteArray numer = "0012/261229";
        // The number has eleven characters, so the last round of the date's loop has no place in
        // it. At place 4 the letter takes the place of the slash itself.
        if (gdzie < numer.size()) {
            numer.replace(gdzie, 1, "é");
            skanSprawdz(skanDokument([&](SkanDok &d) { d.numer = numer; }),
                        SkanOczekiwanie::Czyta);
        }
    }
    // The places run from behind the leading space to before the '=', so " UID=" gives QID, UQD
    // and UIQ. The attribute is then missing under its own name, which doesn't refuse the
    // document; the readers have to agree on what a missing one leaves in the record. The space
    // and the '=' keep " ZLECENIE=" from matching the element's name.
    for (const char *atrybut : {" NUMER=", " UID=", " LICZBA=", " ZLECENIE=", " XID=", " AKCJA="})
        for (qsizetype gdzie = 1; gdzie + 1 < qsizetype(qstrlen(atrybut)); ++gdzie) {
            QByteArray inny = atrybut;
            inny[gdzie] = 'Q';
            skanSprawdz(skanZamiana(atrybut, inny), SkanOczekiwanie::Czyta);
        }
}

// A record's own texts (its number, sort key, name and uid) are made in one block they share: a
// change of one, in place or by growing it at either end, while the others hold the block or
// after they have let it go, shows in that text alone, and neither in the others nor in a copy of
// the record. The documents hold texts of ASCII, of two-byte letters and entities, longer than
// sixteen bytes, and empty ones.
TEST(PodgladSkaner, ARecordsOwnTextsChangeApartFromEachOther)
{
    const TNazwy nazwy = skanTestNazwy();
    const QByteArray dokumenty[] = {
            skanDokument(),
            skanDokument([](SkanDok &d) {
                d.numer = "Ź/2612ż9/x";
                d.nazwa = "D &amp; ł &#x17C;";
            }),
            skanDokument([](SkanDok &d) {
                d.numer = "000123456789012345/261229";
                d.nazwa = "Dostawa palet do magazynu centralnego w Strykowie";
            }),
            skanDokument([](SkanDok &d) {
                d.numer = "";
                d.nazwa = "";
            }),
    };
    // Pointers to members let one loop apply a change to each of the four texts in turn and still
    // reach the other three for the comparison.
    QString TCommisionInfo::*const teksty[]
            = {&TCommisionInfo::CommisionNo, &TCommisionInfo::SortKey, &TCommisionInfo::Name,
               &TCommisionInfo::UidText};
    struct Zmiana
    {
        const char *name;
        bool pozostaleOddane; // the record's other own texts let go of the block first
        std::function<void(QString &)> zmien;
    };
    const Zmiana zmiany[] = {
            {"appended", false,
             [](QString &t) {
                 t.append(u"xyz");
             }},
            {"prepended", false,
             [](QString &t) {
                 t.prepend(u'p');
             }},
            {"written in place", false,
             [](QString &t) {
                 // An empty text has no first character, and writing there would overwrite its
                 // closing zero. A non-const data() gives the text its own copy first when it is
                 // shared, and this is what keeps the others unchanged.
                 if (!t.isEmpty())
                     t.data()[0] = u'#';
             }},
            {"cut to one", false,
             [](QString &t) {
                 t.truncate(1);
             }},
            {"appended alone", true,
             [](QString &t) {
                 // Twenty-one characters, so the text has to grow well beyond its old length and
                 // not just into a little room behind it.
                 t.append(u"xyzxyzxyzxyzxyzxyzxyz");
             }},
            {"prepended alone", true,
             [](QString &t) {
                 t.prepend(u"pp");
             }},
    };
    for (const QByteArray &xml : dokumenty) {
        TCommisionInfo wzor;
        ASSERT_TRUE(CzytajDokumentStrumieniem(xml, wzor, nazwy));
        for (QString TCommisionInfo::*pole : teksty)
            for (const Zmiana &z : zmiany) {
                SCOPED_TRACE(xml.toStdString() + " / " + z.name);
                // A fresh record for each change: one that had already been changed would no
                // longer have its texts in the block as the scanner left them.
                TCommisionInfo c;
                ASSERT_TRUE(CzytajDokumentSkanem(xml, c, nazwy));
                for (QString TCommisionInfo::*p : teksty) {
                    if (!(c.*p).isNull()) {
                        // utf16() promises a zero behind the text. Where several texts lie in one
                        // block, each needs its own zero, or code that reads up to it would run on
                        // into the next text.
                        EXPECT_EQ((c.*p).utf16()[(c.*p).size()], 0) << "an unended text";
                    }
                }
                // The copy is taken before the change and shares its texts with the record, as
                // QString copies do, so a write that skipped the detaching would show in it.
                const TCommisionInfo kopia = c;
                if (z.pozostaleOddane)
                    for (QString TCommisionInfo::*p : teksty)
                        if (p != pole)
                            c.*p = QString();
                // The expected value is the stream reader's text with the same change applied, so
                // no result has to be written out for each document and change.
                QString oczekiwany = wzor.*pole;
                z.zmien(oczekiwany);
                z.zmien(c.*pole);
                EXPECT_EQ(c.*pole, oczekiwany);
                for (QString TCommisionInfo::*p : teksty) {
                    // The copy has to keep its original texts in every case. The record's other
                    // texts are compared only where they weren't emptied above.
                    EXPECT_EQ(kopia.*p, wzor.*p);
                    if (p != pole && !z.pozostaleOddane) {
                        EXPECT_EQ(c.*p, wzor.*p);
                    }
                }
            }
    }
}

} // namespace
