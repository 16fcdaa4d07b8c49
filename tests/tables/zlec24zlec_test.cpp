// The daily orders table: its block in field order and back, numbering, local ids, repeated server
// ids and numbers, the cycle queries, and its exchange with the server (export, the import window,
// delete and the batched delete with its bar) against a scripted exchange.
#include "platform/ScriptedUiServices.h"
#include "tables/BXML_Zlec24_Zlec.h"
#include "tables/TablesTestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::FakeExchange;
using velmo::test::TempProgramFolder;

namespace {

// Gives midnight of the date, so a time from hm() can be added to it: day(2013, 5, 9) + hm(10, 0)
// is written as 2013-05-09 10:00:00.
TDateTime day(int y, int m, int d)
{
    return fromQDate(QDate(y, m, d));
}

// Returns a fraction of a day, 7:30 being 450 / 1440.0 = 0.3125. The divisor must stay floating
// point, as whole-number division would turn every time below 24:00 into 0. Without a day added,
// the value falls on the zero date, hence 1899-12-30 07:30:00 in the expected block.
TDateTime hm(int h, int m)
{
    return (h * 60 + m) / 1440.0;
}

// A fresh program folder and its table folder, set before the table takes its path.
struct Folder
{
    // dir is declared before g, so both exist when this body runs. The body sets the global table
    // path and creates that folder.
    Folder()
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
    TempProgramFolder dir;
    Toglowny g;
};

// Base classes are constructed before members, so Folder has set the path by the time t is
// constructed; as a member declared after t it would come too late. Each test gets its own
// fixture, and with it a new folder and an empty table.
class Zlec24Tabela : public ::testing::Test, protected Folder
{
protected:
    // The global services pointer refers to a member of the fixture, so TearDown must reset it
    // before ui is destroyed.
    void SetUp() override { setUi(&ui); }
    void TearDown() override { setUi(nullptr); }

    // The table owns the record and the returned pointer is only borrowed: it must not be used
    // after the order is removed, for example by UsunWszystkie. A date of 0 means 10 May 2013.
    // XDATA is not set here, so tests that need a server stamp set it through the pointer.
    TRekBXML_Zlec24_Zlec *order(const QString &name, std::int32_t xid, TDateTime date = 0)
    {
        auto r = std::make_unique<TRekBXML_Zlec24_Zlec>();
        r->NAZWA = name;
        r->XID = xid;
        r->SN = 100001;
        r->DATA = date > 0 ? date : day(2013, 5, 10);
        r->XMODDATA = r->DATA;
        return t.Dodaj(std::move(r));
    }
    std::unique_ptr<TRekBXML_Zlec24_Zlec> roundTrip(const TRekBXML_Zlec24_Zlec &r)
    {
        QList<QByteArray> lines;
        t.RekordDoTekstu(r, lines);
        return t.TekstDoRekordu(lines);
    }
    // one order block of the server (tag RK) with its number, id, stamps and day
    static QByteArray serverBlock(const char *name, std::int32_t xid, const char *xdata,
                                  const char *data = "2013-05-10 00:00:00")
    {
        // XDATA and XMODDATA get the same stamp, as for an order not changed since the server
        // stamped it. The fixed S_NKR text lets a test tell whether the server's fields or the
        // local ones won.
        return QByteArray("<RK>\r\n\t<SN>100001</SN>\r\n\t<DATA>") + data + "</DATA>\r\n\t<XDATA>"
               + xdata + "</XDATA>\r\n\t<XID>" + QByteArray::number(xid) + "</XID>\r\n\t<XMODDATA>"
               + xdata + "</XMODDATA>\r\n\t<NAZWA>" + name
               + "</NAZWA>\r\n\t<S_NKR>z serwera</S_NKR>\r\n</RK>\r\n";
    }

    ScriptedUiServices ui;
    TOBXML_Zlec24_Zlec t;
};

TEST_F(Zlec24Tabela, TheBlockInFieldOrder)
{
    TRekBXML_Zlec24_Zlec r;
    r.SN = 100001;
    r.DATA = day(2013, 5, 10);
    r.NAZWA = QStringLiteral("00042/2013");
    r.XID = 57;
    r.XDATA = day(2013, 5, 9) + hm(10, 0);
    r.XMODDATA = r.XDATA;
    // Set to a non-zero value so that its absence from the expected lines proves something. The
    // reader does accept a GRP line, as OddValuesOfABlock shows.
    r.GRP = 3;
    // The letters outside ASCII are expected as single Windows-1250 bytes: A3 for Ł, F3 for ó, 9F
    // for ź and 96 for the dash. In the expected line the plain d is spelled \x64, because a d
    // right after \xF3 would be taken as another hex digit of that escape.
    r.S_NTR = QStringLiteral("Łódź – Kutno");
    r.S_NKR = QStringLiteral("Jan Kowalski");
    r.S_TEL = QStringLiteral("600100200");
    r.S_NCP = QStringLiteral("EL 1234A");
    r.S_OPS = QStringLiteral("pilne");
    r.I_GCK = 4;
    r.I_GNC = 1;
    // Red sits in the lowest byte: 46 + 227 * 256 + 114 * 65536 = 7529262, the number expected in
    // I_CLR.
    r.I_CLR = kolorRGB(46, 227, 114);
    r.D_UTW = day(2013, 5, 1) + hm(8, 15);
    TRekPunktTrasyZlec24 p;
    p.S_PA = QStringLiteral("Baza");
    p.D_PB = hm(7, 30);
    // -1 stands for no time and is written as an empty tag; an empty time tag is read back as -1.
    p.D_PC = -1;
    p.I_PD = true;
    p.I_PE = 12;
    p.S_PF = QStringLiteral("rampa 2");
    r.Punkty.push_back(p);
    r.Sublicencje.push_back({7, QStringLiteral("Baza")});
    r.Ladunek = {QStringLiteral("palety|33|12000")};

    QList<QByteArray> lines;
    t.RekordDoTekstu(r, lines);
    // The whole list is compared, so a moved, missing or extra line fails the test, as does a
    // changed indent. The two digits at the end of the list tags are the position in the list,
    // counted from 00.
    const QList<QByteArray> expected{
            "<ZLEC24ZLC>",
            "\t<SN>100001</SN>",
            "\t<DATA>2013-05-10 00:00:00</DATA>",
            "\t<XDATA>2013-05-09 10:00:00</XDATA>",
            "\t<XID>57</XID>",
            "\t<XMODDATA>2013-05-09 10:00:00</XMODDATA>",
            "\t<NAZWA>00042/2013</NAZWA>",
            "\t<S_NTR>\xA3\xF3\x64\x9F \x96 Kutno</S_NTR>",
            "\t<S_NKR>Jan Kowalski</S_NKR>",
            "\t<S_TEL>600100200</S_TEL>",
            "\t<S_NCP>EL 1234A</S_NCP>",
            "\t<S_OPS>pilne</S_OPS>",
            "\t<I_GCK>4</I_GCK>",
            "\t<I_GNC>1</I_GNC>",
            "\t<I_CLR>7529262</I_CLR>",
            "\t<D_UTW>2013-05-01 08:15:00</D_UTW>",
            "\t<S_PA00>Baza</S_PA00>",
            "\t<D_PB00>1899-12-30 07:30:00</D_PB00>",
            "\t<D_PC00></D_PC00>",
            "\t<I_PD00>1</I_PD00>",
            "\t<I_PE00>12</I_PE00>",
            "\t<S_PF00>rampa 2</S_PF00>",
            "\t<I_SA00>7</I_SA00>",
            "\t<S_SB00>Baza</S_SB00>",
            "\t<S_LD00>palety|33|12000</S_LD00>",
            "</ZLEC24ZLC>",
    };
    EXPECT_EQ(lines, expected) << "GRP is never written";
}

TEST_F(Zlec24Tabela, ElevenPointsSubLicencesAndLoadLinesComeBack)
{
    auto r = t.NowyRekord();
    r->SN = 100002;
    r->NAZWA = QStringLiteral("00001/2013");
    r->S_OPS = QStringLiteral("opis");
    // Eleven points take the index up to 10, the first that needs both digits. Point 0 has I_PE 0
    // and only the last has I_PD set, so zero and false values make the trip as well.
    for (int i = 0; i < 11; ++i) {
        TRekPunktTrasyZlec24 p;
        TOBXML_Zlec24_Zlec::InicjujPunkt(p);
        p.S_PA = QStringLiteral("obszar %1").arg(i);
        p.D_PB = hm(6 + i, 5);
        p.D_PC = hm(6 + i, 20);
        p.I_PD = i == 10;
        p.I_PE = i * 7;
        p.S_PF = QStringLiteral("punkt %1").arg(i);
        p.SrodekDl = 19.5; // working fields are not stored
        r->Punkty.push_back(p);
    }
    r->Sublicencje = {{7, QStringLiteral("obszar 3")}, {9, QStringLiteral("obszar 10")}};
    // The empty last line must come back as a third entry; dropping it would make the lists
    // differ.
    r->Ladunek = {QStringLiteral("a|1|2"), QStringLiteral("b|3|4"), QString()};

    QList<QByteArray> lines;
    t.RekordDoTekstu(*r, lines);
    // Starts at -1 so that the assertion after the loop stops the test before a list without area
    // lines is indexed.
    qsizetype lastArea = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith("\t<S_PA"))
            lastArea = i;
    ASSERT_GE(lastArea, 0);
    EXPECT_TRUE(lines[lastArea].startsWith("\t<S_PA10>")) << lines[lastArea].toStdString();

    const auto back = t.TekstDoRekordu(lines);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Punkty.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        const TRekPunktTrasyZlec24 &a = r->Punkty[size_t(i)], &b = back->Punkty[size_t(i)];
        EXPECT_EQ(b.S_PA, a.S_PA);
        // Times pass through text, so they are compared within 1e-9 of a day, about 0.09 ms, and
        // not bit for bit.
        EXPECT_NEAR(b.D_PB, a.D_PB, 1e-9);
        EXPECT_NEAR(b.D_PC, a.D_PC, 1e-9);
        EXPECT_EQ(b.I_PD, a.I_PD);
        EXPECT_EQ(b.I_PE, a.I_PE);
        EXPECT_EQ(b.S_PF, a.S_PF);
        EXPECT_EQ(b.SrodekDl, 0);
    }
    ASSERT_EQ(back->Sublicencje.size(), 2u);
    EXPECT_EQ(back->Sublicencje[1].I_SA, 9);
    EXPECT_EQ(back->Sublicencje[1].S_SB, QStringLiteral("obszar 10"));
    EXPECT_EQ(back->Ladunek, r->Ladunek);
    EXPECT_EQ(back->S_OPS, r->S_OPS);
    EXPECT_EQ(back->I_CLR, TOBXML_Zlec24_Zlec::kKolorNowego);
    EXPECT_EQ(back->XID, r->XID);
}

TEST_F(Zlec24Tabela, OddValuesOfABlock)
{
    // Unreadable numbers become 0 and no leading or trailing digits are rescued: x12 gives SN 0.
    // An empty I_CLR also gives 0, not the colour of a new order.
    const auto r = t.TekstDoRekordu(QList<QByteArray>{
            "<ZLEC24ZLC>", "\t<SN>x12</SN>", "\t<DATA>2013-05-10 00:00:00</DATA>",
            "\t<XID>abc</XID>", "\t<GRP>5</GRP>", "\t<I_CLR></I_CLR>", "\t<S_PAx1>zły</S_PAx1>",
            "\t<S_PA01>pierwszy</S_PA01>", "\t<I_PE01>dużo</I_PE01>", "\t<D_PB01></D_PB01>",
            "\t<I_SAzz>4</I_SAzz>", "</ZLEC24ZLC>"});
    ASSERT_NE(r, nullptr) << "a block is never refused";
    EXPECT_EQ(r->SN, 0);
    EXPECT_EQ(r->XID, 0);
    EXPECT_EQ(r->GRP, 5);
    EXPECT_EQ(r->I_CLR, 0);
    EXPECT_EQ(r->D_UTW, r->DATA) << "a block without D_UTW was created on its day";
    // The only readable point index is 01, yet the result is one point at position 0: the index
    // ties the lines of one point together, and a gap before it adds no empty point.
    ASSERT_EQ(r->Punkty.size(), 1u) << "an unreadable index skips its line";
    EXPECT_EQ(r->Punkty[0].S_PA, QStringLiteral("pierwszy"));
    EXPECT_EQ(r->Punkty[0].I_PE, 0);
    EXPECT_EQ(r->Punkty[0].D_PB, -1);
    EXPECT_TRUE(r->Sublicencje.empty());
}

TEST_F(Zlec24Tabela, ListsLongerThanTheTagsCanNumberAreRefusedOnSave)
{
    TRekBXML_Zlec24_Zlec *r = order(QStringLiteral("00001/2013"), -1);
    // The limit is 100 because two digits number the positions 00 to 99. Exactly 100 points must
    // still save; one more must not.
    r->Punkty.resize(TOBXML_Zlec24_Zlec::kMaksPozycji);
    EXPECT_FALSE(TOBXML_Zlec24_Zlec::BladDlugosci(*r));
    ASSERT_TRUE(t.Zapisz());
    r->Punkty.resize(TOBXML_Zlec24_Zlec::kMaksPozycji + 1);
    const auto error = TOBXML_Zlec24_Zlec::BladDlugosci(*r);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(QStringLiteral("101"))) << error->toStdString();
    // Run at once as a lambda so that its file is closed again before the next Zapisz() call.
    const QByteArray before = [&] {
        QFile f(t.PlikBin());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_FALSE(t.Zapisz());
    QFile f(t.PlikBin());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before) << "the saved table stays whole";
    FakeExchange fake;
    // 0 marks a refusal made before anything is sent. It differs from the 1 returned when there is
    // nothing to send and from the codes the server answers.
    EXPECT_EQ(t.WyslijNaSerwer(nullptr), 0);
    EXPECT_TRUE(fake.exported.isEmpty()) << "nothing is sent";

    // Brings the points back within the limit, so the refusal that follows can only come from the
    // sub-licences.
    r->Punkty.resize(2);
    r->Sublicencje.resize(TOBXML_Zlec24_Zlec::kMaksPozycji + 1);
    EXPECT_TRUE(TOBXML_Zlec24_Zlec::BladDlugosci(*r));
    EXPECT_FALSE(t.Zapisz());

    // a name holding a placeholder is told as it stands, the counts beside it
    r->NAZWA = QStringLiteral("Trasa %2 do %1");
    // Filling in the message with one arg() call after another would replace the %1 or %2 inside
    // the inserted name with the count.
    EXPECT_EQ(TOBXML_Zlec24_Zlec::BladDlugosci(*r),
              QStringLiteral("Zlecenie \"Trasa %2 do %1\" ma 101 sublicencji, a zapisać można "
                             "najwyżej 100"));
}

TEST_F(Zlec24Tabela, Numbering)
{
    struct Case
    {
        const char *what;
        std::vector<QString> others; // numbers of the other orders of 2013
        int extraOf2013;             // further orders of 2013 numbered apart
        QString expected;
    };
    // The expected numbers fit a count of the year's other orders plus one, moved on while that
    // number is taken. With 00002 and 00003 present the count gives 3, which is taken, so 4. With
    // 99999 orders named x0, x1 and so on, it gives 100000. Five digits are the least width, not
    // the greatest.
    const Case cases[] = {
            {"the first of a year", {}, 0, QStringLiteral("00001/2013")},
            {"00002 and 00003 left",
             {QStringLiteral("00002/2013"), QStringLiteral("00003/2013")},
             0,
             QStringLiteral("00004/2013")},
            {"six digits are not cut", {}, 99999, QStringLiteral("100000/2013")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one table, so orders left from the case before would count into the next
        // one.
        t.UsunWszystkie();
        for (const QString &n : c.others)
            order(n, -1, day(2013, 3, 1));
        for (int i = 0; i < c.extraOf2013; ++i)
            order(QStringLiteral("x%1").arg(i), -1, day(2013, 3, 1));
        // an order of another year does not count
        order(QStringLiteral("00001/2012"), -1, day(2012, 12, 31));
        TRekBXML_Zlec24_Zlec *r = order(QString(), -1, day(2013, 7, 1));
        t.NadajNumer(*r);
        EXPECT_EQ(r->NAZWA, c.expected);
        // a record outside the table is numbered alike
        auto loose = t.NowyRekord();
        // By now r is in the table with its number and counts as another order of 2013, so the
        // loose record has to get a different one.
        loose->DATA = day(2013, 7, 2);
        t.NadajNumer(*loose);
        EXPECT_NE(loose->NAZWA, r->NAZWA);
    }
}

TEST_F(Zlec24Tabela, LocalIdsAndIndexes)
{
    EXPECT_EQ(t.NowyIdLokalny(), -1);
    order(QStringLiteral("a"), 5);
    EXPECT_EQ(t.NowyIdLokalny(), -1);
    t.UsunWszystkie();
    order(QStringLiteral("a"), -3);
    TRekBXML_Zlec24_Zlec *b = order(QStringLiteral("b"), 7);
    // A new local id is one below the lowest negative id present: -3 gives -4. Server ids such as
    // 7 play no part, and with no negative id the answer is -1.
    EXPECT_EQ(t.NowyIdLokalny(), -4);
    EXPECT_EQ(t.IndeksWgXID(7), 1);
    EXPECT_EQ(t.IndeksWgXID(8), -1);
    EXPECT_EQ(t.IndeksRekordu(b), 1);
    TRekBXML_Zlec24_Zlec loose;
    EXPECT_EQ(t.IndeksRekordu(&loose), -1);
    auto fresh = t.NowyRekord();
    // Still -4, though NowyIdLokalny() was asked before: asking reserves nothing, and an id is
    // taken only once a record holding it is in the table.
    EXPECT_EQ(fresh->XID, -4);
    EXPECT_EQ(fresh->I_CLR, kolorRGB(46, 227, 114));
    EXPECT_EQ(fresh->D_UTW, fresh->DATA);
    EXPECT_EQ(fresh->XDATA, 0);
    TRekPunktTrasyZlec24 p;
    p.S_PA = QStringLiteral("x");
    TOBXML_Zlec24_Zlec::InicjujPunkt(p);
    EXPECT_TRUE(p.S_PA.isEmpty());
    EXPECT_EQ(p.D_PB, 0);
    EXPECT_EQ(p.D_PC, 0);
}

TEST_F(Zlec24Tabela, TwoLoadedOrdersWithOneServerIdBothBecomeLocal)
{
    order(QStringLiteral("00001/2013"), 12)->XDATA = day(2013, 1, 1);
    order(QStringLiteral("00002/2013"), 12)->XDATA = day(2013, 1, 1);
    order(QStringLiteral("00003/2013"), 13)->XDATA = day(2013, 1, 1);
    ASSERT_TRUE(t.Zapisz());
    // A second table object reads the file just saved, because the repeated ids are sorted out on
    // loading. The unique id 13 keeps its id and stamp; both holders of 12 lose theirs.
    TOBXML_Zlec24_Zlec loaded;
    ASSERT_TRUE(loaded.WczytajZlecenia());
    ASSERT_EQ(loaded.LiczbaRekordow(), 3);
    std::set<std::int32_t> ids;
    for (const auto &r : loaded.Rekordy) {
        ids.insert(r->XID);
        if (r->NAZWA == QStringLiteral("00003/2013")) {
            EXPECT_EQ(r->XID, 13);
            EXPECT_GT(r->XDATA, 0);
        } else {
            EXPECT_LT(r->XID, 0) << r->NAZWA.toStdString();
            EXPECT_EQ(r->XDATA, 0);
        }
    }
    // The set shows that the two new ids differ without fixing which order gets -1 and which -2.
    EXPECT_EQ(ids, (std::set<std::int32_t>{-2, -1, 13})) << "each a new id";
}

TEST_F(Zlec24Tabela, CopiesAndCycles)
{
    EXPECT_EQ(t.NowyNumerCyklu(), 1);
    TRekBXML_Zlec24_Zlec *base = order(QStringLiteral("00001/2013"), 20);
    base->I_GCK = 3;
    base->Punkty.resize(2);
    base->Punkty[1].S_PA = QStringLiteral("cel");
    base->Ladunek = {QStringLiteral("x|1|1")};
    // Copies 1, 2 and 3 of cycle 3 get the ids 21, -5 and 23, so the middle one is known only here
    // and the others are on the server too.
    for (int k = 1; k <= 3; ++k) {
        TRekBXML_Zlec24_Zlec *c
                = order(QStringLiteral("0000%1/2013").arg(k + 1), k == 2 ? -5 : 20 + k);
        c->I_GCK = 3;
        c->I_GNC = k;
    }
    order(QStringLiteral("00009/2013"), 30)->I_GCK = 1;
    // One above the highest cycle number in use, 3 + 1; the unused 2 is not filled in.
    EXPECT_EQ(t.NowyNumerCyklu(), 4);
    EXPECT_FALSE(t.CzySaKopieCykliczne(0, 0));
    // The second argument is an exclusive lower bound: copy 3 lies after 2, but no copy lies after
    // 3.
    EXPECT_TRUE(t.CzySaKopieCykliczne(3, 2));
    EXPECT_FALSE(t.CzySaKopieCykliczne(3, 3));

    TRekBXML_Zlec24_Zlec copy;
    // The target starts with five points, so ending with two shows that the list is replaced and
    // not appended to.
    copy.Punkty.resize(5);
    TOBXML_Zlec24_Zlec::KopiujRekord(copy, *base);
    ASSERT_EQ(copy.Punkty.size(), 2u);
    EXPECT_EQ(copy.Punkty[1].S_PA, QStringLiteral("cel"));
    EXPECT_EQ(copy.Ladunek, base->Ladunek);
    EXPECT_EQ(copy.NAZWA, base->NAZWA);

    ASSERT_TRUE(t.Zapisz());
    FakeExchange fake;
    fake.deletions.push_back({200, {}});
    // Copies 2 and 3 lie after number 1 and both leave the table, 5 - 2 = 3. Copy 2 has the local
    // id -5, so only 23 goes to the server. The file keeps the five orders of the earlier Zapisz()
    // until the caller saves again.
    t.UsunKopieCykliczne(3, 1);
    ASSERT_EQ(fake.deleted.size(), 1);
    EXPECT_EQ(fake.deleted[0], "XID:23") << "only the server copies after number 1";
    EXPECT_EQ(t.LiczbaRekordow(), 3) << "copies 2 and 3 removed here";
    EXPECT_GE(t.IndeksWgXID(21), 0);
    TOBXML_Zlec24_Zlec file;
    ASSERT_TRUE(file.WczytajZlecenia());
    EXPECT_EQ(file.LiczbaRekordow(), 5) << "the caller saves";
    t.UsunKopieCykliczne(0, 0);
    EXPECT_EQ(t.LiczbaRekordow(), 3);
}

TEST_F(Zlec24Tabela, ExportTakesTheServerIdsAndStamps)
{
    FakeExchange fake;
    EXPECT_EQ(t.WyslijNaSerwer(nullptr), 1) << "an empty table sends nothing";
    // A null list means the whole table, while an empty list means no orders; here both leave
    // nothing to send and give 1.
    std::vector<TRekBXML_Zlec24_Zlec *> none;
    EXPECT_EQ(t.WyslijNaSerwer(&none), 1);
    EXPECT_TRUE(fake.exported.isEmpty());

    // Three starting states: a local id, no id at all, and an id the server already gave.
    TRekBXML_Zlec24_Zlec *a = order(QStringLiteral("00001/2013"), -1);
    TRekBXML_Zlec24_Zlec *b = order(QStringLiteral("00002/2013"), 0);
    TRekBXML_Zlec24_Zlec *c = order(QStringLiteral("00003/2013"), 44);
    fake.exports.push_back({212, {}});
    EXPECT_EQ(t.WyslijNaSerwer(nullptr), 212);
    EXPECT_EQ(a->XID, -1) << "nothing changes after a refusal";
    // Each R line holds the order's number, its server id and the id it was sent with, so
    // 00001/2013;101;-1 turns the local -1 into 101. The one XDATA stamp applies to all the orders
    // sent and goes into both stamps, which leaves them equal, as for an unchanged order.
    fake.exports.push_back({200, "\r\n<XDATA>2013-05-09 10:00:00</XDATA>"
                                 "\r\n<R>00001/2013;101;-1</R>"
                                 "\r\n<R>00002/2013;102;0</R>"
                                 "\r\n<R>00003/2013;44;44</R>"});
    EXPECT_EQ(t.WyslijNaSerwer(nullptr), 200);
    // The refused export and the accepted one; the two calls with nothing to send left no entry.
    ASSERT_EQ(fake.exported.size(), 2);
    EXPECT_EQ(fake.exported[1].count("<RK>"), 3);
    EXPECT_EQ(a->XID, 101);
    EXPECT_EQ(b->XID, 102) << "by its whole number";
    EXPECT_EQ(c->XID, 44);
    const TDateTime stamp = Robocze::TekstNaDataCzas("2013-05-09 10:00:00");
    for (const auto *r : {a, b, c}) {
        EXPECT_EQ(r->XDATA, stamp);
        EXPECT_EQ(r->XMODDATA, stamp);
    }
    TOBXML_Zlec24_Zlec file;
    ASSERT_TRUE(file.WczytajZlecenia());
    EXPECT_EQ(file.IndeksWgXID(102) >= 0, true) << "saved";
}

TEST_F(Zlec24Tabela, DeletesSendOnlyServerIdsAndGoInBatchesOf101)
{
    FakeExchange fake;
    std::vector<TRekBXML_Zlec24_Zlec *> local{order(QStringLiteral("a"), -1),
                                              order(QStringLiteral("b"), -2)};
    // The answer is 200 although no reply was scripted, so a list of local orders counts as
    // deleted.
    EXPECT_EQ(t.UsunNaSerwerze(local), 200);
    EXPECT_TRUE(fake.deleted.isEmpty()) << "nothing sent for local orders";
    std::vector<TRekBXML_Zlec24_Zlec *> mixed{local[0], order(QStringLiteral("c"), 12),
                                              order(QStringLiteral("d"), 57)};
    fake.deletions.push_back({200, {}});
    EXPECT_EQ(t.UsunNaSerwerze(mixed), 200);
    ASSERT_EQ(fake.deleted.size(), 1);
    EXPECT_EQ(fake.deleted[0], "XID:12,57");

    fake.deleted.clear();
    std::vector<TRekBXML_Zlec24_Zlec *> many;
    // The ids 1000 to 1249 split into 1000-1100, 1101-1201 and 1202-1249, that is 101, 101 and 48.
    for (int i = 0; i < 250; ++i)
        many.push_back(order(QStringLiteral("%1").arg(i), 1000 + i));
    // The middle batch is refused, yet the third is still sent, so the result is 101 + 48 = 149.
    fake.deletions = {{200, {}}, {500, {}}, {200, {}}};
    EXPECT_EQ(t.UsunNaSerwerzePaczkami(many), 149) << "the refused batch does not count";
    ASSERT_EQ(fake.deleted.size(), 3);
    std::vector<qsizetype> sizes;
    // Ids are separated by commas, so a batch holds one more id than it has commas.
    for (const QByteArray &d : fake.deleted)
        sizes.push_back(d.count(',') + 1);
    EXPECT_EQ(sizes, (std::vector<qsizetype>{101, 101, 48}));
    EXPECT_TRUE(fake.deleted[1].startsWith("XID:1101,")) << "the next batch starts after the last";
    const auto shows = ui.callsOf(QStringLiteral("progressShow"));
    // One bar serves the whole run. Its caption 2 fits 250 / 101 in whole numbers, while it is
    // stepped three times, once for each batch.
    ASSERT_EQ(shows.size(), 1);
    EXPECT_EQ(shows[0].caption, QStringLiteral("2"));
    EXPECT_EQ(shows[0].text, QStringLiteral("Trwa synchronizacja..."));
    EXPECT_EQ(ui.callsOf(QStringLiteral("progressStep")).size(), 3);
    EXPECT_EQ(ui.callsOf(QStringLiteral("progressHide")).size(), 1);

    // Forgets the calls of the run above, so the single progressHide below belongs to the empty
    // list: the bar is closed even when there is nothing to delete.
    ui.clear();
    std::vector<TRekBXML_Zlec24_Zlec *> empty;
    EXPECT_EQ(t.UsunNaSerwerzePaczkami(empty), 0) << "one empty batch, answered at once";
    EXPECT_EQ(ui.callsOf(QStringLiteral("progressHide")).size(), 1);
}

TEST_F(Zlec24Tabela, TheImportWindowOfMay)
{
    TRekBXML_Zlec24_Zlec *may = order(QStringLiteral("00001/2013"), 40, day(2013, 5, 10));
    TRekBXML_Zlec24_Zlec *june = order(QStringLiteral("00002/2013"), 41, day(2013, 6, 2));
    TRekBXML_Zlec24_Zlec *changedHere = order(QStringLiteral("00003/2013"), 42, day(2013, 5, 20));
    TRekBXML_Zlec24_Zlec *older = order(QStringLiteral("00004/2013"), 43, day(2013, 5, 21));
    // All four start unchanged, both stamps on 1 May. The server's blocks carry 2 May, so the
    // order changed here on 3 May keeps its text and takes only the new XDATA, while the one still
    // at 1 May takes the server's fields.
    for (auto *r : {may, june, changedHere, older})
        r->XDATA = r->XMODDATA = Robocze::TekstNaDataCzas("2013-05-01 10:00:00");
    changedHere->XMODDATA = Robocze::TekstNaDataCzas("2013-05-03 10:00:00");
    changedHere->S_NKR = QStringLiteral("tutaj");
    FakeExchange fake;
    fake.fetches.push_back(
            {200,
             serverBlock("00003/2013", 42, "2013-05-02 10:00:00", "2013-05-20 00:00:00")
                     + serverBlock("00004/2013", 43, "2013-05-02 10:00:00", "2013-05-21 00:00:00")
                     + serverBlock("00005/2013", 50, "2013-05-02 10:00:00")});
    EXPECT_EQ(t.PobierzZmianyZSerwera(QString(), day(2013, 5, 1), day(2013, 5, 31)), 200);
    ASSERT_EQ(fake.fetched.size(), 1);
    EXPECT_EQ(fake.fetched[0].typ, 10);
    EXPECT_EQ(fake.fetched[0].szczeg, 1);
    EXPECT_EQ(fake.fetched[0].dod, day(2013, 5, 1));
    EXPECT_EQ(fake.fetched[0].ddo, day(2013, 5, 31));

    // Four orders plus the new one with id 50. The order missing from the answer stays in the
    // table and only loses its server id.
    ASSERT_EQ(t.LiczbaRekordow(), 5);
    EXPECT_LT(may->XID, 0) << "the server no longer has it: a local order again";
    EXPECT_EQ(june->XID, 41) << "outside the window";
    EXPECT_EQ(changedHere->S_NKR, QStringLiteral("tutaj")) << "changed here later";
    EXPECT_EQ(changedHere->XDATA, Robocze::TekstNaDataCzas("2013-05-02 10:00:00"));
    EXPECT_EQ(older->S_NKR, QStringLiteral("z serwera")) << "the server's is newer";
    EXPECT_GT(older->XMODDATA, older->XDATA) << "counts as changed until exported";
    const int added = t.IndeksWgXID(50);
    ASSERT_GE(added, 0);
    EXPECT_EQ(t.Rekord(added)->XMODDATA, t.Rekord(added)->XDATA);
    for (const auto &r : t.Rekordy)
        EXPECT_EQ(r->BrakNaSerwerze, 0);
    TOBXML_Zlec24_Zlec file;
    ASSERT_TRUE(file.WczytajZlecenia());
    EXPECT_EQ(file.LiczbaRekordow(), 5) << "saved";

    // a vehicle filter keeps the other vehicles' orders out of scope
    fake.fetches.push_back({200, {}});
    june->SN = 100777;
    june->XMODDATA = june->XDATA; // the import above saved it as it was
    EXPECT_EQ(t.PobierzZmianyZSerwera(QStringLiteral("100001"), 0, 0), 200);
    EXPECT_EQ(june->XID, 41);
    EXPECT_EQ(fake.fetched[1].sn, "100001");
    EXPECT_LT(older->XID, 0);
}

TEST_F(Zlec24Tabela, TwoImportedOrdersOfOneNumberGetASuffix)
{
    FakeExchange fake;
    // The ids differ, so these are two separate orders and both are kept. The first keeps its
    // number and the second gets /1 added, which keeps the numbers unique.
    fake.fetches.push_back({200, serverBlock("00007/2013", 70, "2013-05-02 10:00:00")
                                         + serverBlock("00007/2013", 71, "2013-05-02 10:00:00")});
    EXPECT_EQ(t.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    ASSERT_EQ(t.LiczbaRekordow(), 2);
    EXPECT_EQ(t.Rekord(0)->NAZWA, QStringLiteral("00007/2013"));
    EXPECT_EQ(t.Rekord(1)->NAZWA, QStringLiteral("00007/2013/1"));

    // The body is as empty as in a successful import that finds no orders, which would make both
    // orders local. The result code must therefore be checked before any order is marked as
    // missing.
    fake.fetches.push_back({503, {}});
    EXPECT_EQ(t.PobierzZmianyZSerwera(QString(), 0, 0), 503);
    EXPECT_GT(t.Rekord(0)->XID, 0) << "a failed import changes nothing";
    EXPECT_EQ(t.Rekord(0)->BrakNaSerwerze, 0);
}

} // namespace
