// The fields-and-machines summary's options: the 40-byte record at every offset, files of other
// sizes, the per-field minimum stays, the controls shown from a record and the record saved from
// them, and where the run takes the fuel price from.
#include "agriculture/Qarn_EV_RolnZestawienieOpcje.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cstring>

using velmo::FarmSummaryOptions;
using velmo::OptionForm;
using velmo::test::TempProgramFolder;
using R = TRekOpcjeZestawienia;

namespace {

const QString kRzoCfg = QStringLiteral("raporty/Roln_OknoZestawienia/cfg/");

struct RzoFolder
{
    TempProgramFolder dir;
    FarmSummaryOptions o;
    RzoFolder()
    {
        o.PlikOpcji = dir.file(kRzoCfg + QString::fromLatin1(Qarn_EV_RolnZestawienieOpcje::kPlik));
        o.PlikObszarow
                = dir.file(kRzoCfg + QString::fromLatin1(Qarn_EV_RolnZestawienieOpcje::kPlikObszarow));
    }
    bool pisz(const QByteArray &b)
    {
        return dir.write(kRzoCfg + QString::fromLatin1(Qarn_EV_RolnZestawienieOpcje::kPlik), b);
    }
    bool piszObszary(const QByteArray &b)
    {
        return dir.write(kRzoCfg + QString::fromLatin1(Qarn_EV_RolnZestawienieOpcje::kPlikObszarow),
                         b);
    }
    QByteArray rekord() const
    {
        return dir.read(kRzoCfg + QString::fromLatin1(Qarn_EV_RolnZestawienieOpcje::kPlik));
    }
};

QByteArray rzoDouble(double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    QByteArray b(8, '\0');
    qToLittleEndian<quint64>(bits, b.data());
    return b;
}

} // namespace

// Each option at its offset: the control set alone gives exactly that byte (or number) in a
// zero record of 40 bytes, and the file read back shows the control again.
TEST(FarmSummaryOptions, EveryOptionAtItsOffset)
{
    struct Case
    {
        const char *control;
        int offset;
    };
    const Case switches[] = {
            {"cbNieUwzgledniajSkokowLPal", 0}, {"cbMinTObs1", 4},
            {"cbUwzgledniajZeroweDystanse", 32}, {"cbNiezdefiniowaneWejscia", 33},
            {"cbSymboleJednostek", 34},          {"cbRozwijanieWierszy", 35},
            {"cbSeparatorDziesietny", 36},
    };
    for (const Case &c : switches) {
        SCOPED_TRACE(c.control);
        RzoFolder f;
        OptionForm form;
        form.przelaczniki.insert(QString::fromLatin1(c.control), true);
        ASSERT_TRUE(f.o.Zapisz(form));
        const QByteArray b = f.rekord();
        ASSERT_EQ(b.size(), 40);
        QByteArray expected(40, '\0');
        expected[c.offset] = 1;
        // no radio button set: none of the price bytes
        EXPECT_EQ(b, expected);
        f.o.Wczytaj();
        EXPECT_TRUE(f.o.PokazOpcje().przelacznik(QString::fromLatin1(c.control)));
    }
    const Case radios[] = {
            {"rbFVATTankowan", 16}, {"rbSredniaCenaPaliwa", 17}, {"rbDokladnaCenaPaliwa", 18}};
    for (const Case &c : radios) {
        SCOPED_TRACE(c.control);
        RzoFolder f;
        OptionForm form;
        form.przelaczniki.insert(QString::fromLatin1(c.control), true);
        ASSERT_TRUE(f.o.Zapisz(form));
        QByteArray expected(40, '\0');
        expected[c.offset] = 1;
        EXPECT_EQ(f.rekord(), expected);
        f.o.Wczytaj();
        EXPECT_TRUE(f.o.PokazOpcje().przelacznik(QString::fromLatin1(c.control)));
    }
    // the minutes at 8, the average price at 24
    RzoFolder f;
    OptionForm form;
    form.teksty.insert(QStringLiteral("eMinCzasOpuszczenia"), QStringLiteral("17"));
    form.teksty.insert(QStringLiteral("eSredniaCenaPaliwa"), QStringLiteral("5.87"));
    ASSERT_TRUE(f.o.Zapisz(form));
    const QByteArray b = f.rekord();
    ASSERT_EQ(b.size(), 40);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(b.constData() + 8), 17);
    EXPECT_EQ(b.mid(24, 8), rzoDouble(5.87));
    QByteArray rest = b;
    rest.replace(8, 4, QByteArray(4, '\0'));
    rest.replace(24, 8, QByteArray(8, '\0'));
    EXPECT_EQ(rest, QByteArray(40, '\0'));
    f.o.Wczytaj();
    EXPECT_EQ(f.o.PokazOpcje().tekst(QStringLiteral("eMinCzasOpuszczenia")), QStringLiteral("17"));
    EXPECT_EQ(f.o.PokazOpcje().tekst(QStringLiteral("eSredniaCenaPaliwa")), QStringLiteral("5.87"));
}

// Files of other sizes: 1..40 bytes overwrite the start of a zero record, reserved bytes are
// read over and written 0, anything larger counts as no file at all.
TEST(FarmSummaryOptions, FilesOfEverySizeOverwriteTheStartOnly)
{
    QByteArray full(40, '\0');
    full[0] = 1;
    full[4] = 1;
    qToLittleEndian<std::int32_t>(12, full.data() + 8);
    full[18] = 1;
    full.replace(24, 8, rzoDouble(6.5));
    full[32] = 1;
    full[36] = 1;
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        RzoFolder f;
        ASSERT_TRUE(f.pisz(full.left(n)));
        f.o.Wczytaj();
        QByteArray expected = full.left(n) + QByteArray(40 - n, '\0');
        EXPECT_EQ(f.o.Rekord.bajty(), expected);
    }
    {
        // the case: 20 bytes set the first five options and leave the rest 0
        RzoFolder f;
        ASSERT_TRUE(f.pisz(full.left(20)));
        f.o.Wczytaj();
        EXPECT_TRUE(f.o.Rekord.przelacznik(R::NieUwzgledniajSkokowLPal));
        EXPECT_TRUE(f.o.Rekord.przelacznik(R::MinTObs1));
        EXPECT_EQ(f.o.Rekord.liczba(R::MinCzasOpuszczenia), 12);
        EXPECT_TRUE(f.o.Rekord.przelacznik(R::DokladnaCenaPaliwa));
        EXPECT_EQ(f.o.Rekord.sredniaCena(), 0.0);
        EXPECT_FALSE(f.o.Rekord.przelacznik(R::UwzgledniajZeroweDystanse));
    }
    for (const QByteArray &ignored : std::vector<QByteArray>{full + QByteArray(1, '\1'), QByteArray()}) {
        RzoFolder f;
        ASSERT_TRUE(f.pisz(ignored));
        f.o.Wczytaj();
        EXPECT_EQ(f.o.Rekord.bajty(), QByteArray(40, '\0'));
    }
    // reserved bytes in the file are ignored: saving writes them 0
    RzoFolder f;
    ASSERT_TRUE(f.pisz(QByteArray(40, '\1')));
    f.o.Wczytaj();
    ASSERT_TRUE(f.o.Zapisz(f.o.PokazOpcje()));
    const QByteArray b = f.rekord();
    for (int i : {1, 2, 3, 5, 6, 7, 12, 13, 14, 15, 19, 20, 21, 22, 23, 37, 38, 39})
        EXPECT_EQ(b.at(i), 0) << i;
}

// The price radio buttons as the window sets them, and the source the run applies.
TEST(FarmSummaryOptions, PriceChoiceShownAndApplied)
{
    struct Case
    {
        bool faktury, srednia, dokladna;
        const char *shown;
        R::ZrodloCeny applied;
    };
    const Case cases[] = {
            // no byte set: "Średnia:" shown, yet no price applies
            {false, false, false, "rbSredniaCenaPaliwa", R::ZrodloCeny::Brak},
            {false, true, false, "rbSredniaCenaPaliwa", R::ZrodloCeny::Srednia},
            {false, false, true, "rbDokladnaCenaPaliwa", R::ZrodloCeny::Dokladna},
            {false, true, true, "rbDokladnaCenaPaliwa", R::ZrodloCeny::Dokladna},
            {true, false, false, "rbFVATTankowan", R::ZrodloCeny::Faktury},
            {true, true, true, "rbFVATTankowan", R::ZrodloCeny::Faktury},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        R r;
        r.ustawPrzelacznik(R::FVATTankowan, c.faktury);
        r.ustawPrzelacznik(R::SredniaCenaPaliwa, c.srednia);
        r.ustawPrzelacznik(R::DokladnaCenaPaliwa, c.dokladna);
        const OptionForm f = Qarn_EV_RolnZestawienieOpcje::PokazOpcje(r);
        for (const char *n : {"rbSredniaCenaPaliwa", "rbDokladnaCenaPaliwa", "rbFVATTankowan"})
            EXPECT_EQ(f.przelacznik(QString::fromLatin1(n)), std::strcmp(n, c.shown) == 0) << n;
        EXPECT_EQ(r.zrodloCeny(), c.applied);
    }
}

// Texts that are no numbers are saved as 0.
TEST(FarmSummaryOptions, UnreadableTextsSaveZero)
{
    for (const char *t : {"abc", "", "12x"}) {
        SCOPED_TRACE(t);
        OptionForm f;
        f.teksty.insert(QStringLiteral("eMinCzasOpuszczenia"), QString::fromLatin1(t));
        f.teksty.insert(QStringLiteral("eSredniaCenaPaliwa"), QString::fromLatin1(t));
        const R r = Qarn_EV_RolnZestawienieOpcje::RekordZFormularza(f);
        EXPECT_EQ(r.liczba(R::MinCzasOpuszczenia), 0);
        EXPECT_EQ(r.sredniaCena(), 0.0);
    }
}

// The per-field file: only lines with two ";" and non-zero numbers count; the look-up gives 0
// for a field without an entry; a save writes every entry and the 0 ones disappear at the next
// load.
TEST(FarmSummaryOptions, MinimumStaysFileAndLookup)
{
    RzoFolder f;
    ASSERT_TRUE(f.piszObszary("1501;15;\r\n1501;0;\r\n1600;0;\r\nabc;5;\r\n1700;5\r\n0;9;\r\n"
                              "1800;30;x\r\n"));
    f.o.Wczytaj();
    ASSERT_EQ(f.o.MinCzasy.liczba(), 2);
    EXPECT_EQ(f.o.MinimalnyCzasPobytu(1501), 15);
    EXPECT_EQ(f.o.MinimalnyCzasPobytu(1800), 30);
    EXPECT_EQ(f.o.MinimalnyCzasPobytu(1600), 0);
    EXPECT_EQ(f.o.MinimalnyCzasPobytu(99), 0);

    f.o.MinCzasy[0]->Minuty = 0; // set back to 0 by "Ustal"
    ASSERT_TRUE(f.o.Zapisz(f.o.PokazOpcje()));
    f.o.Wczytaj();
    ASSERT_EQ(f.o.MinCzasy.liczba(), 1);
    EXPECT_EQ(f.o.MinimalnyCzasPobytu(1501), 0);
    EXPECT_EQ(f.o.MinimalnyCzasPobytu(1800), 30);
}
