// The download console's jobs and their files: the job record's offsets, the jobs file with its
// check value, its damaged forms and its load rules, the past downloads and the remembered
// protocols, the live facts, the driver refresh and list, the conversion of an order into jobs,
// and the commands "Ponów transmisję" and "Usuń zaznaczone".
#include "tacho/ZadaniaDDD.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "platform/ScriptedCardReader.h"
#include "server/StanyPojazdow.h"
#include "support/TestSupport.h"
#include "tacho/DDD_SMC.h"
#include "tacho/RamkiDDD.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

using velmo::ScriptedCardReader;

namespace {

// The fraction .5 is noon, so a result that keeps only the date is 46000 and can be told from one
// that keeps the time.
const TDateTime kTeraz = 46000.5; // 2025-12-09 12:00
// One second as a fraction of a day, the unit of the dates here. An age of 3600 s becomes 3600 /
// 86400, about 0.0417 of a day.
constexpr double kSekunda = 1.0 / 86400.0;

// Builds the number from its bytes, lowest first, so the result does not depend on the host's byte
// order. The bytes 18 FC FF FF give FFFFFC18, which is -1000. The cast to an unsigned byte
// matters: a plain char above 7F would be sign-extended and set the higher bytes as well. The four
// bytes from off must lie inside the array.
std::int32_t intAt(const QByteArray &b, std::size_t off)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= std::uint32_t(static_cast<std::uint8_t>(b[qsizetype(off) + i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// Copies the eight bytes instead of casting the pointer, because the array's data need not be
// aligned for a double. The bytes are taken in the host's order, and off + 8 must not pass the end
// of the array.
double dateAt(const QByteArray &b, std::size_t off)
{
    double d = 0;
    std::memcpy(&d, b.constData() + off, 8);
    return d;
}

// Reads a text stored as one length byte followed by its characters. The length is read as
// unsigned, so 200 stays 200. It is not limited to the field's size: a length too large returns
// bytes of the following fields, up to the end of the array.
QByteArray textAt(const QByteArray &b, std::size_t off)
{
    return b.mid(qsizetype(off) + 1, static_cast<std::uint8_t>(b[qsizetype(off)]));
}

// CRC-16 with the reflected polynomial A001, bit by bit, written apart from the program's table.
std::uint16_t crcBitowo(std::uint16_t crc, const QByteArray &bytes, int first, int last)
{
    // Both ends are included: the range 1 to 200 takes 200 bytes and leaves byte 0 out.
    for (int i = first; i <= last; ++i) {
        // The reflected form takes the byte into the low end of the register and shifts right.
        // From 0, the byte 01 goes through A001, F001, D801, CC01, C601, C301 and C181 to C0C1
        // after its eight steps.
        crc ^= static_cast<std::uint8_t>(bytes[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

// A job with its fields set away from empty, so that a field left out of the record, or written at
// another one's place, shows up in the comparisons. The texts hold Polish letters to exercise
// cp1250, and a driver id and the order key are negative to exercise the sign.
TRekZadanieDDD przykladowe()
{
    TRekZadanieDDD z;
    z.IdPojazdu = 0x01020304;
    z.SN = 123456;
    z.NazwaPojazdu = QStringLiteral("WX 1234 Łódź");
    z.Stacyjka = true;
    // A quarter of a day before the clock, 06:00 of the same day.
    z.CzasStanu = kTeraz - 0.25;
    z.IdKier1 = 11;
    z.IdKier2 = -1;
    z.Kier1 = QStringLiteral("Kowalski Jan");
    z.Kier2 = QStringLiteral("Nowak Żaneta");
    z.PamKier1 = QStringLiteral("Pam1");
    z.PamKier2 = QStringLiteral("Pam2");
    z.OstPobrKier1 = 45000.25;
    z.OstPobrKier2 = 45001.75;
    z.Transmisja = 12345;
    z.Kod = 255;
    // The server file name also decides the outcome after a reset: with a name it becomes 1,
    // without one 0.
    z.PlikSerwera = QStringLiteral("123456_7_M_20251209_1200_WX1234_VIN.DDD");
    z.Maska = RamkiDDD::BitZawsze | 0x1F;
    z.Rodzaj = TRekZadanieDDD::RodzajOkresowo;
    z.Dni = 28;
    z.OkresOd = 45990;
    z.OkresDo = 45999;
    z.LimitProb = 5;
    z.TylkoStacyjkaWl = true;
    z.TylkoZKierowca = true;
    z.TylkoStacyjkaWyl = false;
    z.Protokol = 0;
    z.Kierowcy[0] = 77;
    // The last of the 500 slots. It lies at 560 + 4 * 499 = 2556, so the array ends at 2560, where
    // the flag for all drivers begins.
    z.Kierowcy[499] = 88;
    z.WszyscyKierowcy = true;
    z.OstatniePobranie = 45995.5;
    z.Aktywne = true;
    z.Proby = 2;
    z.Przerwa = 30;
    z.Faza = 2;
    z.Bezczynnosc = 17;
    z.Wynik = 3;
    z.Licznik = 999;
    z.KierowcaKarty = QStringLiteral("Kierowca Karty");
    z.Kolejnosc = -7;
    z.Utworzone = 45980.125;
    return z;
}

// A channel that carries nothing: the sending calls return 0 and no frame ever arrives. It records
// the stop calls, which is what the delete test checks.
class FakeKanal : public IKanalDDD
{
public:
    // The serial numbers passed to WyslijStop, in call order and with repeats, so a double stop of
    // one device would be seen.
    std::vector<std::int32_t> stopy;
    int WyslijRamkeCTRL(const TRekSterowanieDDD &) override { return 0; }
    bool PobierzRamke(std::int32_t, TRekSterowanieDDD &) override { return false; }
    int WyslijStart(std::int32_t, std::int32_t, QByteArrayView) override { return 0; }
    int WyslijStop(std::int32_t sn) override
    {
        stopy.push_back(sn);
        return 0;
    }
    int CzytajWszystkie(std::vector<TRekSterowanieDDD> &) override { return 0; }
};

// A console in a temporary folder on a fake clock, with the services it asks for.
struct Stanowisko
{
    velmo::test::TempProgramFolder folder;
    // Read through a service function at each call, so a test could move the clock while the
    // console lives.
    TDateTime teraz = kTeraz;
    FakeKanal kanal;
    // By vehicle id. The service hands out a pointer into this map; std::map keeps its elements in
    // place when others are added, so such a pointer stays valid until its entry is erased.
    std::map<std::int32_t, TStanPojazdu> stany;
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> wPojezdzie; // by SN
    // The number of drivers reported, by SN. It is kept apart from the pair so that a case can
    // give two ids and still report one driver or none. It is read only when wPojezdzie has an
    // entry for the device.
    std::map<std::int32_t, int> ileWPojezdzie;
    // Bits 0 to 4, all five data options switched on.
    std::int32_t maskaDanych = 0x1F;
    int odpytywania = 0;
    int odswiezenia = 0;
    QStringList tytuly;
    // Not owned: the reader belongs to karta, and this pointer is valid as long as karta is. It
    // stays null in tests that do not call dodajKarte.
    ScriptedCardReader *czytnik = nullptr;
    std::unique_ptr<TODDD_SMC> karta;
    // Keep this the last member. Members are destroyed in reverse order, so the console goes
    // first; its destructor saves the jobs file into folder and may still need the channel, the
    // card and the maps that its services refer to.
    std::unique_ptr<TKonsolaDDD> k;

    // Call it before utworz: uslugi copies the pointer karta.get() into the services, and a
    // console created earlier would hold a null card. With false the reader is listed but empty,
    // so connecting to a card fails.
    void dodajKarte(bool karta_w_czytniku = true)
    {
        auto r = std::make_unique<ScriptedCardReader>();
        // The raw pointer has to be taken here, because r is null once it has been moved into the
        // card object below.
        czytnik = r.get();
        czytnik->setReaders({QStringLiteral("Virtual PCD 00 00")});
        if (karta_w_czytniku)
            czytnik->insertCard(QStringLiteral("Virtual PCD 00 00"));
        karta = std::make_unique<TODDD_SMC>(std::move(r));
    }

    // The functions capture this, so the Stanowisko must outlive any console built from the result
    // and must not be moved meanwhile. The folders and the card pointer are copied at the time of
    // the call; the clock, the mask and the maps are read live.
    TUslugiKonsoliDDD uslugi()
    {
        TUslugiKonsoliDDD u;
        u.Teraz = [this] {
            return teraz;
        };
        u.Kanal = &kanal;
        u.Karta = karta.get();
        u.IndeksCzytnika = [] {
            return 0;
        };
        u.MaskaDanychPojazdu = [this] {
            return maskaDanych;
        };
        // Null means that the vehicle has no entry; the console then keeps the state stored in the
        // job.
        u.StanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * {
            auto it = stany.find(id);
            return it == stany.end() ? nullptr : &it->second;
        };
        u.WlaczOdpytywanie = [this] {
            ++odpytywania;
        };
        // For a device without an entry a and b are left as they were and the count is 0, so the
        // caller may use them only as far as the count allows.
        u.KierowcyWPojezdzie = [this](std::int32_t sn, std::int32_t &a, std::int32_t &b) {
            auto it = wPojezdzie.find(sn);
            if (it == wPojezdzie.end())
                return 0;
            a = it->second.first;
            b = it->second.second;
            return ileWPojezdzie[sn];
        };
        // Driver 99 gets 50 characters to exercise the cut to 40. The other names, such as
        // "Kierowca 5", also serve as keys in the file of past downloads.
        u.NazwaKierowcy = [](std::int32_t, std::int32_t id) {
            return id == 99 ? QString(50, QLatin1Char('x')) : QStringLiteral("Kierowca %1").arg(id);
        };
        // The same rule as in zadanie: vehicle 4 has the device 4000, which the tests use as the
        // key in their files.
        u.SNPojazdu = [](std::int32_t id) {
            return id * 1000;
        };
        // Vehicle 9 gets 45 characters, five more than the record's name field can hold.
        u.NazwaPojazdu = [](std::int32_t id) {
            return id == 9 ? QString(45, QLatin1Char('P')) : QStringLiteral("Pojazd %1").arg(id);
        };
        u.UstawTytul = [this](const QString &t) {
            tytuly.append(t);
        };
        u.Odswiez = [this] {
            ++odswiezenia;
        };
        // Both folders are the same one, so the jobs file, the past downloads, the protocols and
        // the traces are all found through folder.
        u.FolderTabel = folder.path();
        u.FolderProgramu = folder.path();
        return u;
    }
    TKonsolaDDD &utworz()
    {
        // The old console must be gone before the new one is built. Its destructor saves the jobs
        // file; with the assignment alone the new console would load first and the old one would
        // then overwrite the file.
        k.reset();
        k = std::make_unique<TKonsolaDDD>(uslugi());
        return *k;
    }
    QString plik() const { return folder.file(QStringLiteral("ekranddd.bin")); }
    // Empty parts are dropped, so the last line's terminator does not add an empty entry. Blank
    // lines are hidden in the same way, which is why a test of the file's ending has to read the
    // raw bytes.
    QStringList linie(const QString &nazwa) const
    {
        return velmo::fromCp1250(folder.read(nazwa))
                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // The files kept aside beside the jobs file.
    QStringList odlozone() const
    {
        // The pattern needs a second dot, so ekranddd.bin itself does not match. The results are
        // bare names, as folder.read takes them.
        return QDir(folder.path()).entryList({QStringLiteral("ekranddd.bin.*")}, QDir::Files);
    }
};

// The jobs file of the records, with the end record and its check value.
QByteArray plikZadan(const std::vector<TRekZadanieDDD> &zadania)
{
    // Uses the bitwise CRC above and not the program's own, so the two have to agree
    // independently. For n jobs the result has (n + 1) * 2664 bytes; with no jobs it is the end
    // record alone, holding the start value as its check.
    QByteArray b;
    std::uint16_t crc = TKonsolaDDD::kPoczatekCRC;
    for (const TRekZadanieDDD &z : zadania) {
        const QByteArray r = z.Bajty();
        // The value runs on from one record to the next, so it depends on their order as well as
        // on their contents.
        crc = crcBitowo(crc, r, 1, 200);
        b += r;
    }
    // The end record has the full size of a job: the marker in bytes 0 to 3, the check value in
    // bytes 4 to 7, and zeros in the rest.
    QByteArray koniec(TRekZadanieDDD::kRozmiar, '\0');
    const std::int32_t kon = TRekZadanieDDD::kKoniecPliku;
    std::memcpy(koniec.data(), &kon, 4);
    // Widened to 32 bits first, because four bytes are copied and the CRC has only two.
    const std::int32_t c = crc;
    std::memcpy(koniec.data() + 4, &c, 4);
    return b + koniec;
}

// A vehicle job that agrees with the services of Stanowisko: its SN and name are the ones
// SNPojazdu and NazwaPojazdu return for a short-named vehicle.
TRekZadanieDDD zadanie(std::int32_t id, int rodzaj = TRekZadanieDDD::RodzajJednokrotnie)
{
    TRekZadanieDDD z;
    z.IdPojazdu = id;
    z.SN = id * 1000;
    z.NazwaPojazdu = QStringLiteral("Pojazd %1").arg(id);
    z.Rodzaj = rodzaj;
    z.Maska = RamkiDDD::BitZawsze | 0x1F;
    // A state as fresh as the clock keeps the loading rules from resetting the job, so a record
    // read back can be compared with the one written.
    z.CzasStanu = kTeraz;
    return z;
}

} // namespace

// --- the records ---------------------------------------------------------------------------------

TEST(ZadaniaDDDRekord, FieldsAtTheirOffsetsAndSpareBytesZero)
{
    const TRekZadanieDDD z = przykladowe();
    const QByteArray b = z.Bajty();
    // Stops the test here if the size is wrong, since the checks below index up to the last byte.
    ASSERT_EQ(b.size(), 2664);
    using R = TRekZadanieDDD;
    struct Pole
    {
        std::size_t off, size;
        std::int64_t calk; // an integer field's value, or the byte of a flag
    };
    const Pole calkowite[] = {
            {0, 4, 0x01020304}, {4, 4, 123456},    {64, 4, 11},    {68, 4, -1},   {256, 4, 12345},
            {260, 4, 255},      {520, 4, z.Maska}, {524, 4, 2},    {528, 4, 28},  {552, 4, 5},
            {560, 4, 77},       {2556, 4, 88},     {2580, 4, 2},   {2584, 4, 30}, {2588, 4, 2},
            {2592, 4, 17},      {2596, 4, 3},      {2600, 4, 999}, {2648, 4, -7}, {49, 1, 1},
            {556, 1, 1},        {557, 1, 1},       {558, 1, 0},    {559, 1, 0},   {2560, 1, 1},
            {2576, 1, 1},
    };
    // Marks the bytes that belong to a known field. Whatever stays unmarked is spare and has to be
    // zero, such as bytes 50 to 55 between the flag at 49 and the date at 56.
    std::vector<bool> pokryte(b.size(), false);
    auto pokryj = [&](std::size_t off, std::size_t n) {
        for (std::size_t i = off; i < off + n; ++i)
            pokryte[i] = true;
    };
    for (const Pole &p : calkowite) {
        SCOPED_TRACE(p.off);
        if (p.size == 4)
            EXPECT_EQ(intAt(b, p.off), p.calk);
        else
            EXPECT_EQ(static_cast<std::uint8_t>(b[qsizetype(p.off)]), p.calk);
        pokryj(p.off, p.size);
    }
    pokryj(560, 2000); // the driver ids: two of them set, the rest 0 (checked below with the spare)
    // Slots 1 to 498. The first and the last slot, at 560 and 2556, have their values in the table
    // above.
    for (std::size_t i = 564; i < 2556; i += 4) {
        EXPECT_EQ(intAt(b, i), 0) << i;
    }
    const std::pair<std::size_t, double> daty[] = {
            {56, z.CzasStanu}, {240, 45000.25}, {248, 45001.75},   {536, 45990},
            {544, 45999},      {2568, 45995.5}, {2656, 45980.125},
    };
    for (auto [off, v] : daty) {
        EXPECT_EQ(dateAt(b, off), v) << off;
        pokryj(off, 8);
    }
    // The sizes include the length byte: 41 is 1 + 40 characters and 256 is 1 + 255. The vehicle
    // name thus fills bytes 8 to 48 and the ignition flag follows at 49.
    const std::tuple<std::size_t, std::size_t, QString> teksty[] = {
            {8, 41, z.NazwaPojazdu},     {72, 41, z.Kier1},     {113, 41, z.Kier2},
            {154, 41, z.PamKier1},       {195, 41, z.PamKier2}, {264, 256, z.PlikSerwera},
            {2604, 41, z.KierowcaKarty},
    };
    for (const auto &[off, n, t] : teksty) {
        EXPECT_EQ(textAt(b, off), velmo::toCp1250(t)) << off;
        pokryj(off, n);
    }
    // The four letters of "Łódź" take one byte each in cp1250; in UTF-8 they would take seven
    // bytes and the offsets of the text would no longer fit.
    EXPECT_EQ(textAt(b, R::kOffNazwaPojazdu).right(4), QByteArray("\xA3\xF3\x64\x9F", 4))
            << "cp1250 bytes";
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (!pokryte[std::size_t(i)]) {
            EXPECT_EQ(b[i], '\0') << "spare byte " << i;
        }
    }

    // The way back: the bytes alone must restore an equal job.
    TRekZadanieDDD c;
    ASSERT_TRUE(c.ZBajtow(b));
    EXPECT_EQ(c, z);
}

TEST(ZadaniaDDDRekord, TextsAreCutToTheirFieldsAndShortInputIsRefused)
{
    TRekZadanieDDD z;
    z.NazwaPojazdu = QString(60, QLatin1Char('N'));
    z.PlikSerwera = QString(300, QLatin1Char('f'));
    QByteArray b = z.Bajty();
    // 60 characters are cut to 40, and the 300 of the file name below to 255, the most that one
    // length byte can express.
    EXPECT_EQ(static_cast<std::uint8_t>(b[8]), 40);
    EXPECT_EQ(static_cast<std::uint8_t>(b[264]), 255);
    EXPECT_EQ(b[49], '\0') << "the name does not run into the next field";

    // a length byte larger than its field reads the field only
    b[8] = char(200);
    // This field was empty, so the read gives the 40 zero bytes of the field; only the length of
    // the result is checked.
    b[72] = char(255);
    TRekZadanieDDD c;
    ASSERT_TRUE(c.ZBajtow(b));
    EXPECT_EQ(c.NazwaPojazdu, QString(40, QLatin1Char('N')));
    EXPECT_EQ(c.Kier1.size(), 40);

    TRekZadanieDDD d = przykladowe();
    // One byte less than a record. The refusal must come before any field is changed, which the
    // comparison below proves.
    EXPECT_FALSE(d.ZBajtow(b.left(2663)));
    EXPECT_EQ(d, przykladowe()) << "a short record leaves the job untouched";
}

TEST(ZadaniaDDDRekord, DriverEntryOffsets)
{
    // An id of four different bytes shows a wrong byte order at once.
    TRekKierowcaDDD k{0x0A0B0C0D, QStringLiteral("Wiśniewski Łukasz"), 28, 45000.5};
    const QByteArray b = k.Bajty();
    ASSERT_EQ(b.size(), 64);
    EXPECT_EQ(intAt(b, 0), 0x0A0B0C0D);
    EXPECT_EQ(textAt(b, 4), velmo::toCp1250(k.Nazwa));
    EXPECT_EQ(intAt(b, 48), 28);
    EXPECT_EQ(dateAt(b, 56), 45000.5);
    // The name has 17 letters, 17 bytes in cp1250, so the padding runs from 4 + 1 + 17 = 22 to 47.
    for (int i = 4 + 1 + int(textAt(b, 4).size()); i < 48; ++i)
        EXPECT_EQ(b[i], '\0') << i;
    // Four spare bytes that bring the date to offset 56, a multiple of eight.
    for (int i = 52; i < 56; ++i)
        EXPECT_EQ(b[i], '\0') << i;
    TRekKierowcaDDD c;
    ASSERT_TRUE(c.ZBajtow(b));
    EXPECT_EQ(c, k);
    EXPECT_FALSE(c.ZBajtow(b.left(63)));
}

TEST(ZadaniaDDDRekord, CardJobAndDrivers)
{
    TRekZadanieDDD z;
    z.Maska = RamkiDDD::BitZawsze | 0x1F;
    EXPECT_FALSE(z.CzyKarty());
    z.Maska = RamkiDDD::BitZawsze | RamkiDDD::BitKartaSlot2;
    EXPECT_TRUE(z.CzyKarty());
    // The slots before this one are empty, so the search must not end at the first 0.
    z.Kierowcy[3] = 42;
    EXPECT_TRUE(z.MaKierowce(42));
    EXPECT_FALSE(z.MaKierowce(43));
    EXPECT_FALSE(z.MaKierowce(0)) << "an empty entry is no driver";
    z.WszyscyKierowcy = true;
    // With the flag for all drivers set, the list is no longer decisive: 43 is not in it.
    EXPECT_TRUE(z.MaKierowce(43));
}

// --- the jobs file -------------------------------------------------------------------------------

TEST(ZadaniaDDDPlik, SavedWithTheCheckValueOverBytes1To200)
{
    Stanowisko s;
    TKonsolaDDD &k = s.utworz();
    k.Zadania().dodaj(std::make_unique<TRekZadanieDDD>(zadanie(5)));
    k.Zadania().dodaj(std::make_unique<TRekZadanieDDD>(zadanie(6)));
    ASSERT_TRUE(k.ZapiszZadania());
    const QByteArray b = s.folder.read(QStringLiteral("ekranddd.bin"));
    // Two jobs and the end record.
    ASSERT_EQ(b.size(), 3 * 2664);
    EXPECT_EQ(b, plikZadan({zadanie(5), zadanie(6)}));
    EXPECT_EQ(intAt(b, 2 * 2664), -1000);
    // The result for the first record is the start value for the second. mid drops the first
    // record, so bytes 1 to 200 are again counted from the start of a record.
    const std::uint16_t crc = crcBitowo(crcBitowo(12531, b, 1, 200), b.mid(2664), 1, 200);
    EXPECT_EQ(intAt(b, 2 * 2664 + 4), crc);
    EXPECT_EQ(TKonsolaDDD::CRCRekordu(12531, b.left(2664)), crcBitowo(12531, b, 1, 200));
    for (int i = 8; i < 2664; ++i)
        EXPECT_EQ(b[2 * 2664 + i], '\0');

    // the kind, days and driver ids lie beyond byte 200: the check does not change; the name does
    TRekZadanieDDD inne = zadanie(5, TRekZadanieDDD::RodzajTest);
    // The days lie at 528 and the driver ids from 560, both beyond the checked range. The name
    // changed below begins at 8, inside it.
    inne.Dni = 9;
    inne.Kierowcy[0] = 3;
    EXPECT_EQ(TKonsolaDDD::CRCRekordu(12531, inne.Bajty()),
              TKonsolaDDD::CRCRekordu(12531, zadanie(5).Bajty()));
    inne.NazwaPojazdu = QStringLiteral("Inna nazwa");
    EXPECT_NE(TKonsolaDDD::CRCRekordu(12531, inne.Bajty()),
              TKonsolaDDD::CRCRekordu(12531, zadanie(5).Bajty()));
    EXPECT_EQ(TKonsolaDDD::CRCRekordu(777, QByteArray(1, 'x')), 777) << "no byte from 1 on";

    // a kind changed in the file still loads
    QByteArray zmieniony = b;
    // The kind is a small number, so changing its lowest byte at 524 is enough.
    zmieniony[524] = char(TRekZadanieDDD::RodzajTest);
    // The console has to be destroyed before the file is replaced, because its destructor saves
    // the list and would overwrite the changed bytes.
    s.k.reset();
    s.folder.write(QStringLiteral("ekranddd.bin"), zmieniony);
    TKonsolaDDD &k2 = s.utworz();
    ASSERT_EQ(k2.LiczbaZadan(), 2);
    EXPECT_EQ(k2.Zadanie(0)->Rodzaj, TRekZadanieDDD::RodzajTest);
    k2.WczytajZadania();
    EXPECT_EQ(k2.LiczbaZadan(), 2) << "a second load replaces the list";
    EXPECT_TRUE(s.odlozone().isEmpty());
}

TEST(ZadaniaDDDPlik, ADamagedFileIsKeptAsideAndTheListStartsEmpty)
{
    const QByteArray dobry = plikZadan({zadanie(5), zadanie(6)});
    QByteArray zlaSuma = dobry;
    // Flipping one bit of the stored value guarantees a mismatch, whatever the right value is.
    zlaSuma[2 * 2664 + 4] = char(zlaSuma[2 * 2664 + 4] ^ 1);
    QByteArray zlaNazwa = dobry;
    // The second letter of the first job's name: byte 8 is the length, 9 holds 'P' and 10 holds
    // 'o'.
    zlaNazwa[10] = 'Q'; // within bytes 1..200: the check no longer matches
    struct Case
    {
        const char *nazwa;
        QByteArray bajty;
    } cases[] = {
            {"wrong check", zlaSuma},
            {"a byte of the name changed", zlaNazwa},
            {"no end record", dobry.left(2 * 2664)},
            {"partial record", dobry.left(2 * 2664 + 100)},
            {"shorter than a record", dobry.left(5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        Stanowisko s;
        // Written before utworz, because the console loads the file while it is being constructed.
        s.folder.write(QStringLiteral("ekranddd.bin"), c.bajty);
        TKonsolaDDD &k = s.utworz();
        EXPECT_EQ(k.LiczbaZadan(), 0);
        EXPECT_TRUE(k.ZadaniaPojazdu(5).empty());
        const QStringList naBok = s.odlozone();
        ASSERT_EQ(naBok.size(), 1);
        // The damaged file is kept byte for byte, and the log line names the file it was kept as.
        EXPECT_EQ(s.folder.read(naBok[0]), c.bajty);
        const QString log = velmo::fromCp1250(s.folder.read(QStringLiteral("TraceDDD.txt")));
        EXPECT_TRUE(log.contains(QStringLiteral(" ERROR: Plik zadań"))) << log.toStdString();
        EXPECT_TRUE(log.contains(naBok[0])) << log.toStdString();

        // the save at destruction writes a new file and leaves the damaged one
        s.k.reset();
        // The list was empty, so the new file is an end record alone.
        EXPECT_EQ(s.folder.read(QStringLiteral("ekranddd.bin")), plikZadan({}));
        EXPECT_EQ(s.folder.read(naBok[0]), c.bajty);
        // damaged again: kept under another free name
        s.folder.write(QStringLiteral("ekranddd.bin"), c.bajty);
        // The second damaged file must take a name of its own: the first copy is compared again
        // below to prove that it was not overwritten.
        s.utworz();
        s.k.reset();
        EXPECT_EQ(s.odlozone().size(), 2);
        EXPECT_EQ(s.folder.read(naBok[0]), c.bajty);
    }
}

TEST(ZadaniaDDDPlik, NoFileAndNoTableFolder)
{
    Stanowisko s;
    EXPECT_EQ(s.utworz().LiczbaZadan(), 0);
    s.k.reset();
    // Closing a console without jobs still writes a file, which the next start can load as an
    // empty list.
    EXPECT_EQ(s.folder.read(QStringLiteral("ekranddd.bin")), plikZadan({}));

    // without a table folder the console neither reads nor writes a jobs file
    TUslugiKonsoliDDD u = s.uslugi();
    u.FolderTabel.clear();
    auto k = std::make_unique<TKonsolaDDD>(u);
    k->Zadania().dodaj(std::make_unique<TRekZadanieDDD>(zadanie(1)));
    EXPECT_FALSE(k->ZapiszZadania());
    k.reset();
    // The name is relative on purpose: an empty folder joined with the file name would point into
    // the working directory, so neither the save nor the destructor may have written there.
    EXPECT_FALSE(QFile::exists(QStringLiteral("ekranddd.bin")));
}

TEST(ZadaniaDDDPlik, AFailedSaveKeepsTheOldFile)
{
    Stanowisko s;
    const QByteArray stary = plikZadan({zadanie(5)});
    s.folder.write(QStringLiteral("ekranddd.bin"), stary);
    TKonsolaDDD &k = s.utworz();
    ASSERT_EQ(k.LiczbaZadan(), 1);
    // Changed after loading, to a folder that does not exist, so the save cannot create its file.
    // The error line still reaches the trace in the temporary folder.
    k.Uslugi().FolderTabel = s.folder.path() + QStringLiteral("brak/");
    k.Zadania().dodaj(std::make_unique<TRekZadanieDDD>(zadanie(6)));
    EXPECT_FALSE(k.ZapiszZadania());
    // The old jobs file has to survive a save that fails.
    EXPECT_EQ(s.folder.read(QStringLiteral("ekranddd.bin")), stary);
    EXPECT_TRUE(velmo::fromCp1250(s.folder.read(QStringLiteral("TraceDDD.txt")))
                        .contains(QStringLiteral(" ERROR: Błąd zapisu pliku zadań")));
}

TEST(ZadaniaDDDPlik, LoadRules)
{
    // every job: its age, whether it is active and its phase; reset when loaded or not
    struct Case
    {
        const char *nazwa;
        double wiek; // seconds; -1: state time 0
        bool aktywne;
        int faza;
        bool reset;
    };
    // A job is reset when its state is older than 3600 s. An active job in phase 1 has the shorter
    // limit of 90 s and also needs the card; only one job can take the card over, so the second
    // such job is reset although it is fresh. Phase 2 does not need the card again.
    const Case cases[] = {
            {"state time 0", -1, false, 0, true},
            {"3600 s", 3600, false, 0, false},
            {"3601 s", 3601, false, 0, true},
            {"a state 3601 s ahead", -3601, false, 0, true},
            {"active phase 2, 1000 s", 1000, true, 2, false},
            {"active phase 1, 91 s", 91, true, 1, true},
            {"active phase 1, 90 s: the card reconnected", 90, true, 1, false},
            {"a second active phase 1 within 90 s", 10, true, 1, true},
    };
    Stanowisko s;
    // Has to come before utworz, which loads the jobs and may reconnect the card at once.
    s.dodajKarte();
    std::vector<TRekZadanieDDD> zadania;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        TRekZadanieDDD z = zadanie(100 + i);
        z.CzasStanu = cases[i].wiek < 0 ? 0 : kTeraz - cases[i].wiek * kSekunda;
        z.Aktywne = cases[i].aktywne;
        z.Faza = cases[i].faza;
        // Values that a reset changes: driver 5 becomes -1, a pause of 0 becomes 10 and outcome 2
        // becomes 1 or 0. A job that is kept still shows them.
        z.IdKier1 = 5;
        z.Kier1 = QStringLiteral("Kierowca 5");
        z.Przerwa = 0;
        z.Protokol = 0;
        z.PlikSerwera = i == 0 ? QStringLiteral("plik.DDD") : QString();
        z.Wynik = 2;
        zadania.push_back(z);
    }
    s.folder.write(QStringLiteral("ekranddd.bin"), plikZadan(zadania));
    TKonsolaDDD &k = s.utworz();
    ASSERT_EQ(k.LiczbaZadan(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].nazwa);
        const TRekZadanieDDD &z = *k.Zadanie(i);
        if (cases[i].reset) {
            EXPECT_EQ(z.IdKier1, -1);
            EXPECT_TRUE(z.Kier1.isEmpty());
            EXPECT_FALSE(z.Aktywne);
            EXPECT_EQ(z.Faza, 0);
            EXPECT_EQ(z.Przerwa, 10);
            EXPECT_EQ(z.Wynik, i == 0 ? 1 : 0) << "outcome 1 only with a server file name";
        } else {
            EXPECT_EQ(z.IdKier1, 5);
            EXPECT_EQ(z.Aktywne, cases[i].aktywne);
            EXPECT_EQ(z.Przerwa, 0);
        }
    }
    const auto polaczenia = s.czytnik->callsOf(QStringLiteral("connect"));
    // One connection for eight jobs: the phase 1 job of 91 s is reset without trying the card, and
    // the one after the successful job does not try again.
    ASSERT_EQ(polaczenia.size(), 1);
    EXPECT_EQ(polaczenia[0].protocols, velmo::CardProtocolChoice::T0) << "the job's protocol";
    EXPECT_EQ(s.tytuly,
              QStringList{QStringLiteral("Pobieranie plików DDD   Karta połączona. Protokół:0")});
    // Polling is switched on once for each loaded job, whether it was reset or kept.
    EXPECT_EQ(s.odpytywania, int(std::size(cases)));
    // Vehicle 106 is row 6, the job that got the card back.
    ASSERT_EQ(k.ZadaniaPojazdu(106).size(), 1u);
    EXPECT_EQ(k.ZadaniaPojazdu(106)[0], k.Zadanie(6)) << "the index is built";
}

TEST(ZadaniaDDDPlik, AnActiveAuthenticationWithoutTheCardIsReset)
{
    Stanowisko s;
    s.dodajKarte(false);
    TRekZadanieDDD z = zadanie(1);
    z.Aktywne = true;
    z.Faza = 1;
    TRekZadanieDDD z2 = z;
    z2.IdPojazdu = 2;
    // Both states are as fresh as the clock, so it is the lack of a card and not the age that
    // resets the jobs.
    s.folder.write(QStringLiteral("ekranddd.bin"), plikZadan({z, z2}));
    TKonsolaDDD &k = s.utworz();
    EXPECT_FALSE(k.Zadanie(0)->Aktywne);
    // The title reports a connected card, so a failed attempt leaves it alone.
    EXPECT_TRUE(s.tytuly.isEmpty());
    EXPECT_EQ(s.czytnik->callsOf(QStringLiteral("connect")).size(), 2)
            << "no job has reconnected the card yet, so the next one tries";
}

TEST(ZadaniaDDDPlik, LoadTakesTheVehicleStateWhenValid)
{
    Stanowisko s;
    TStanPojazdu wazny;
    wazny.Stan.UstawIdZdarzenia(1);
    // 0.001 of a day is 86.4 s before the clock. It differs from the time stored in the job, so
    // the check below can tell which one was taken.
    wazny.Stan.UstawCzasOdbioru(kTeraz - 0.001);
    wazny.Stan.UstawWejscia(1);
    s.stany[1] = wazny;
    TStanPojazdu pusty = wazny;
    // Event id 0 marks an entry that holds no state yet; its time and inputs are ignored even
    // though they are filled in.
    pusty.Stan.UstawIdZdarzenia(0);
    s.stany[2] = pusty;
    s.folder.write(QStringLiteral("ekranddd.bin"), plikZadan({zadanie(1), zadanie(2)}));
    TKonsolaDDD &k = s.utworz();
    EXPECT_EQ(k.Zadanie(0)->CzasStanu, kTeraz - 0.001);
    EXPECT_TRUE(k.Zadanie(0)->Stacyjka);
    EXPECT_EQ(k.Zadanie(1)->CzasStanu, kTeraz) << "an entry without a state changes nothing";
    EXPECT_FALSE(k.Zadanie(1)->Stacyjka);
}

// --- past downloads and protocols ----------------------------------------------------------------

TEST(ZadaniaDDDPobrania, TheFirstMatchingLineIsReadAndReplaced)
{
    Stanowisko s;
    // Two lines must be passed over before the match: one has the key x1 and the other lacks the
    // ';' after the name. The line of the 16th has the same key as the match but comes later, so
    // it is not used.
    s.folder.write(QStringLiteral("DDDOstatniePobrania.txt"),
                   velmo::toCp1250(QStringLiteral("x1;Kierowca1;2011-01-01;Jan Łoś;\r\n"
                                                  "0;Kierowca1;2012-03-14;Jan Łoś\r\n"
                                                  "0;Kierowca1;2012-03-15;Jan Łoś;\r\n"
                                                  "0;Kierowca1;2012-03-16;Jan Łoś;\r\n"
                                                  "123456;Dane tacho;2012-03-10;;\r\n")));
    TKonsolaDDD &k = s.utworz();
    const TDateTime d15 = *Robocze::TekstNaData("2012-03-15");
    EXPECT_EQ(k.OstatniePobranie(0, QStringLiteral("Kierowca1"), QStringLiteral("Jan Łoś")), d15);
    // An empty name matches an empty field only, which is why the same key with the name "x" finds
    // nothing below.
    EXPECT_EQ(k.OstatniePobranie(123456, QStringLiteral("Dane tacho"), QString()),
              *Robocze::TekstNaData("2012-03-10"));
    EXPECT_EQ(k.OstatniePobranie(123456, QStringLiteral("Dane tacho"), QStringLiteral("x")), 0);
    EXPECT_EQ(k.OstatniePobranie(0, QStringLiteral("Kierowca1"), QStringLiteral("jan łoś")), 0)
            << "case-sensitive";

    // The replacement goes where the match was found, and the other lines keep their text and
    // their order. A key that is not in the file, as in the next call, is added at the end.
    k.ZapiszPobranie(0, QStringLiteral("Kierowca1"), QStringLiteral("Jan Łoś"));
    k.ZapiszPobranie(654321, QStringLiteral("Dane tacho"), QString());
    const QString dzis = QString::fromLatin1(Robocze::DataTekst(kTeraz));
    EXPECT_EQ(s.linie(QStringLiteral("DDDOstatniePobrania.txt")),
              (QStringList{QStringLiteral("x1;Kierowca1;2011-01-01;Jan Łoś;"),
                           QStringLiteral("0;Kierowca1;2012-03-14;Jan Łoś"),
                           QStringLiteral("0;Kierowca1;%1;Jan Łoś;").arg(dzis),
                           QStringLiteral("0;Kierowca1;2012-03-16;Jan Łoś;"),
                           QStringLiteral("123456;Dane tacho;2012-03-10;;"),
                           QStringLiteral("654321;Dane tacho;%1;;").arg(dzis)}));
    // linie drops the empty parts, so the terminator of the last line is checked on the raw bytes.
    EXPECT_TRUE(s.folder.read(QStringLiteral("DDDOstatniePobrania.txt")).endsWith(";\r\n"));

    const QStringList trace = velmo::fromCp1250(s.folder.read(QStringLiteral("dbgTransDDD.txt")))
                                      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The two lookups with the serial number 0 are traced; the two for the device 123456 leave no
    // line. ZapisINS stands for a replaced line and ZapisAdd for an added one.
    EXPECT_EQ(trace,
              (QStringList{QStringLiteral("   WyszLastPobr kier:Jan Łoś"),
                           QStringLiteral("    Znaleziono:2012-03-15 00:00:00"),
                           QStringLiteral("   WyszLastPobr kier:jan łoś"),
                           QStringLiteral("   ZapisINS: 0;Kierowca1;%1;Jan Łoś;").arg(dzis),
                           QStringLiteral("   ZapisAdd: 654321;Dane tacho;%1;;").arg(dzis)}));
}

TEST(ZadaniaDDDPobrania, AMissingFileIsCreatedAtTheFirstDownload)
{
    Stanowisko s;
    TKonsolaDDD &k = s.utworz();
    EXPECT_EQ(k.OstatniePobranie(5, QStringLiteral("Dane tacho"), QString()), 0);
    k.ZapiszPobranie(5, QStringLiteral("Dane tacho"), QString());
    // The file holds a date without a time: 46000.5 is written as its day and read back as 46000.
    EXPECT_EQ(k.OstatniePobranie(5, QStringLiteral("Dane tacho"), QString()), std::floor(kTeraz));
}

TEST(ZadaniaDDDPobrania, KindLabels)
{
    using namespace RamkiDDD;
    // The first three cases show the precedence: a vehicle data bit wins over a card bit, and both
    // card slots together get the plural label. A mask with neither counts as vehicle data.
    const std::pair<std::int32_t, const char *> cases[] = {
            {BitZawsze | BitPrzeglad, "Dane tacho"},
            {BitTechniczne | BitKartaSlot1, "Dane tacho"},
            {BitKartaSlot1 | BitKartaSlot2, "Kierowcy"},
            {BitZawsze | BitKartaSlot1, "Kierowca1"},
            {BitKartaSlot2, "Kierowca2"},
            {BitZawsze, "Dane tacho"},
    };
    for (auto [maska, etykieta] : cases)
        EXPECT_EQ(TKonsolaDDD::RodzajDanych(maska), QString::fromUtf8(etykieta)) << maska;
    // Family 1 is vehicle data and family 2 is the driver cards.
    EXPECT_EQ(TKonsolaDDD::RodzinaMaski(BitZawsze | BitTechniczne), 1);
    EXPECT_EQ(TKonsolaDDD::RodzinaMaski(BitZawsze | BitKartaSlot1), 2);
}

TEST(ZadaniaDDDProtokoly, TheWholeSerialNumberMatches)
{
    Stanowisko s;
    TKonsolaDDD &k = s.utworz();
    EXPECT_EQ(k.OstatniProtokol(123456), 1) << "no file";
    // Besides the proper first line there is a value that is not a number, a line without ';' and
    // a line with a third field.
    s.folder.write(QStringLiteral("dddprot.cfg"), "123456;0\r\n5;x\r\n7\r\n8;0;1\r\n");
    EXPECT_EQ(k.OstatniProtokol(123456), 0);
    // 23456 is the end of the stored number, and 1234567 below begins with it. A comparison of
    // parts of the line would wrongly return 0 for one of them.
    EXPECT_EQ(k.OstatniProtokol(23456), 1);
    EXPECT_EQ(k.OstatniProtokol(1234567), 1);
    EXPECT_EQ(k.OstatniProtokol(5), 1) << "not a number";
    EXPECT_EQ(k.OstatniProtokol(7), 1) << "no ';'";
    // The value ends at the second ';', so the third field does not matter.
    EXPECT_EQ(k.OstatniProtokol(8), 0);

    // This device has no line yet and gets one at the end; 123456 below is changed in place. The
    // lines that cannot be read stay as they are.
    k.ZapamietajProtokol(23456, 0);
    k.ZapamietajProtokol(123456, 1);
    EXPECT_EQ(s.folder.read(QStringLiteral("dddprot.cfg")),
              "123456;1\r\n5;x\r\n7\r\n8;0;1\r\n23456;0\r\n");
    EXPECT_EQ(k.OstatniProtokol(23456), 0);
    EXPECT_EQ(k.OstatniProtokol(123456), 1);
}

// --- live facts and drivers ----------------------------------------------------------------------

TEST(ZadaniaDDDStan, TheLiveStateReachesEveryJobOfTheVehicle)
{
    Stanowisko s;
    TKonsolaDDD &k = s.utworz();
    for (std::int32_t id : {7, 8, 7})
        k.Zadania().dodaj(std::make_unique<TRekZadanieDDD>(zadanie(id)));
    // The jobs were put straight into the list, so the index by vehicle is built by hand;
    // NoweZadania and UsunZadania keep it up to date themselves.
    k.BudujIndeks();
    TStanPojazdu st;
    st.Stan.UstawCzasOdbioru(kTeraz + 0.01);
    // Bits 0 and 1 are set. Later only bit 1 remains and the ignition must read as off, although
    // the inputs are not zero.
    st.Stan.UstawWejscia(0x3);
    st.Stan.UstawIDD(42);
    k.AktualizujStanPojazdu(7, st);
    for (int i : {0, 2}) {
        EXPECT_EQ(k.Zadanie(i)->CzasStanu, kTeraz + 0.01);
        EXPECT_TRUE(k.Zadanie(i)->Stacyjka);
        EXPECT_EQ(k.Zadanie(i)->IdKier1, 42);
    }
    // The job of vehicle 8, between the two of vehicle 7, keeps its default driver.
    EXPECT_EQ(k.Zadanie(1)->IdKier1, 0);
    st.Stan.UstawWejscia(0x2);
    k.AktualizujStanPojazdu(7, st);
    EXPECT_FALSE(k.Zadanie(0)->Stacyjka) << "bit 0 only";
    k.AktualizujStanPojazdu(9, st); // no job: nothing
}

TEST(ZadaniaDDDStan, ResetKeepsTheOutcomeOfAFinishedDownload)
{
    Stanowisko s;
    TKonsolaDDD &k = s.utworz();
    TRekZadanieDDD z = przykladowe();
    k.ResetujZadanie(z);
    EXPECT_EQ(z.IdKier1, -1);
    EXPECT_EQ(z.IdKier2, -1);
    EXPECT_TRUE(z.Kier1.isEmpty() && z.Kier2.isEmpty() && z.PamKier1.isEmpty()
                && z.PamKier2.isEmpty());
    EXPECT_FALSE(z.Stacyjka || z.Aktywne);
    EXPECT_EQ(z.Proby, 0);
    EXPECT_EQ(z.Przerwa, 10);
    EXPECT_EQ(z.Faza, 0);
    EXPECT_EQ(z.Bezczynnosc, 0);
    // It was 3 before: the outcome becomes 1 because the job has a server file name, and it would
    // be 0 without one.
    EXPECT_EQ(z.Wynik, 1);
    EXPECT_EQ(z.Licznik, 0);
    EXPECT_EQ(z.Kolejnosc, -7) << "the rest stays";
    EXPECT_EQ(z.Transmisja, 12345);
}

TEST(ZadaniaDDDKierowcy, RefreshFromTheDriversInTheVehicle)
{
    struct Case
    {
        const char *nazwa;
        int ile;
        std::int32_t pierwszy, drugi;
        std::int32_t id1Przed;
        std::int32_t id1, id2;
        const char *kier1, *kier2;
    };
    // When driver 1 is one of the two in the vehicle, the other becomes driver 2. When he is
    // neither, nothing changes. With one driver reported, driver 1 keeps his id but his name is
    // looked up again (13 gives "Kierowca 13") and driver 2 is cleared. With none, only the name
    // of a driver 1 without an id is emptied.
    const Case cases[] = {
            {"driver 1 is the first", 2, 11, 12, 11, 11, 12, "Kierowca 11", "Kierowca 12"},
            {"driver 1 is the second", 2, 11, 12, 12, 12, 11, "Kierowca 12", "Kierowca 11"},
            {"driver 1 is neither", 2, 11, 12, 13, 13, 14, "stara1", "stara2"},
            {"only the first", 1, 11, 0, 13, 13, 0, "Kierowca 13", ""},
            {"none", 0, 0, 0, 13, 13, 14, "stara1", "stara2"},
            {"none, driver 1 gone", 0, 0, 0, -1, -1, 14, "", "stara2"},
            {"a long name is cut", 2, 99, 12, 99, 99, 12,
             "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "Kierowca 12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        Stanowisko s;
        // The device of vehicle 3, whose job is created below.
        s.ileWPojezdzie[3000] = c.ile;
        s.wPojezdzie[3000] = {c.pierwszy, c.drugi};
        TKonsolaDDD &k = s.utworz();
        TRekZadanieDDD *z = k.Zadania().dodaj(std::make_unique<TRekZadanieDDD>(zadanie(3)));
        z->IdKier1 = c.id1Przed;
        z->IdKier2 = 14;
        // Names that NazwaKierowcy cannot return, so an unchanged name shows that it was not
        // looked up again.
        z->Kier1 = QStringLiteral("stara1");
        z->Kier2 = QStringLiteral("stara2");
        k.OdswiezKierowcow();
        EXPECT_EQ(z->IdKier1, c.id1);
        EXPECT_EQ(z->IdKier2, c.id2);
        EXPECT_EQ(z->Kier1, QString::fromUtf8(c.kier1));
        EXPECT_EQ(z->Kier2, QString::fromUtf8(c.kier2));
    }
}

TEST(ZadaniaDDDKierowcy, TheDriverListOfPeriodicCardJobs)
{
    Stanowisko s;
    // Card downloads are kept under the serial number 0 and the driver's name, so this line
    // belongs to driver 5.
    s.folder.write(QStringLiteral("DDDOstatniePobrania.txt"),
                   "0;Kierowca1;2025-11-01;Kierowca 5;\r\n");
    TKonsolaDDD &k = s.utworz();
    auto karta = [](std::int32_t id, int rodzaj, std::vector<std::int32_t> ids, int dni) {
        TRekZadanieDDD z = zadanie(id, rodzaj);
        z.Maska = RamkiDDD::BitZawsze | RamkiDDD::BitKartaSlot1;
        for (std::size_t i = 0; i < ids.size(); ++i)
            z.Kierowcy[i] = ids[i];
        z.Dni = dni;
        return z;
    };
    // The entries 0 and -3 are no drivers, and the second 7 must not add him twice.
    k.Zadania().dodaj(std::make_unique<TRekZadanieDDD>(karta(1, 2, {7, 0, 5, -3, 7}, 28)));
    // Driver 5 is already in the list with 28 days from the job before, and the 14 days given here
    // do not replace them.
    k.Zadania().dodaj(std::make_unique<TRekZadanieDDD>(karta(2, 2, {5, 6}, 14)));
    k.Zadania().dodaj(std::make_unique<TRekZadanieDDD>(karta(3, 1, {8}, 7))); // not periodic
    // A job for all drivers adds nobody, not even driver 9, whose id it still holds.
    TRekZadanieDDD wszyscy = karta(4, 2, {9}, 7);
    wszyscy.WszyscyKierowcy = true;
    k.Zadania().dodaj(std::make_unique<TRekZadanieDDD>(wszyscy));
    TRekZadanieDDD pojazd = zadanie(5, 2);
    pojazd.Kierowcy[0] = 10;
    k.Zadania().dodaj(std::make_unique<TRekZadanieDDD>(pojazd)); // a vehicle job
    k.BudujListeKierowcow();
    const std::vector<TRekKierowcaDDD> oczekiwane{
            {5, QStringLiteral("Kierowca 5"), 28, *Robocze::TekstNaData("2025-11-01")},
            {6, QStringLiteral("Kierowca 6"), 14, 0},
            {7, QStringLiteral("Kierowca 7"), 28, 0},
    };
    EXPECT_EQ(k.ListaKierowcow(), oczekiwane);

    k.UstawPobranieKierowcy(QStringLiteral("Kierowca 6"));
    // The list takes the full time of the clock, while the file of past downloads keeps the date
    // alone.
    EXPECT_EQ(k.ListaKierowcow()[1].OstatniePobranie, kTeraz);
    EXPECT_EQ(k.ListaKierowcow()[0].OstatniePobranie, *Robocze::TekstNaData("2025-11-01"));
    EXPECT_EQ(s.odswiezenia, 1);
}

TEST(ZadaniaDDDKierowcy, TheListIsSortedInByteOrder)
{
    Stanowisko s;
    TUslugiKonsoliDDD u = s.uslugi();
    // Captured by reference below, so the map is declared before the console and outlives it.
    const std::map<std::int32_t, QString> nazwy{{1, QStringLiteral("Łukasz")},
                                                {2, QStringLiteral("adam")},
                                                {3, QStringLiteral("Zenon")},
                                                {4, QStringLiteral("Adam")}};
    u.NazwaKierowcy = [&nazwy](std::int32_t, std::int32_t id) {
        return nazwy.at(id);
    };
    TKonsolaDDD k(u);
    TRekZadanieDDD z = zadanie(1, 2);
    z.Maska = RamkiDDD::BitZawsze | RamkiDDD::BitKartaSlot1;
    for (int i = 0; i < 4; ++i)
        z.Kierowcy[std::size_t(i)] = i + 1;
    k.Zadania().dodaj(std::make_unique<TRekZadanieDDD>(z));
    k.BudujListeKierowcow();
    QStringList kolejnosc;
    for (const TRekKierowcaDDD &e : k.ListaKierowcow())
        kolejnosc.append(e.Nazwa);
    // Capitals come before small letters and 'Ł' after both, since its code is higher than that of
    // 'a'. An alphabetical sort would put the two Adams side by side.
    EXPECT_EQ(kolejnosc, (QStringList{QStringLiteral("Adam"), QStringLiteral("Zenon"),
                                      QStringLiteral("adam"), QStringLiteral("Łukasz")}));
}

// --- new jobs ------------------------------------------------------------------------------------

TEST(ZadaniaDDDNowe, TheOrderBecomesOneJobPerVehicle)
{
    Stanowisko s;
    // The card bit is put in so that it can be dropped again: a vehicle order takes bits 0 to 4 of
    // the options and nothing else.
    s.maskaDanych = RamkiDDD::BitPrzeglad | RamkiDDD::BitCzynnosci | RamkiDDD::BitKartaSlot2;
    TStanPojazdu st;
    st.Stan.UstawIdZdarzenia(3);
    st.Stan.UstawCzasOdbioru(kTeraz - 0.01);
    st.Stan.UstawWejscia(1);
    s.stany[2] = st;
    TKonsolaDDD &k = s.utworz();
    TParametryZleceniaDDD p;
    p.Rodzina = 1;
    p.Pojazdy = {2, 9};
    p.Rodzaj = TRekZadanieDDD::RodzajOkres;
    p.OkresOd = kTeraz - 7;
    p.OkresDo = kTeraz - 1;
    p.TylkoZKierowca = true;
    p.Protokol = 0;
    // The creation time is handed in and is deliberately not the clock's, so that Utworzone can be
    // checked apart from it.
    k.NoweZadania(p, kTeraz - 0.1);
    ASSERT_EQ(k.LiczbaZadan(), 2);
    const TRekZadanieDDD &z = *k.Zadanie(0);
    EXPECT_EQ(z.IdPojazdu, 2);
    EXPECT_EQ(z.SN, 2000);
    EXPECT_EQ(z.NazwaPojazdu, QStringLiteral("Pojazd 2"));
    EXPECT_EQ(k.Zadanie(1)->NazwaPojazdu, QString(40, QLatin1Char('P')));
    EXPECT_EQ(z.Kod, 255);
    EXPECT_EQ(z.Utworzone, kTeraz - 0.1);
    EXPECT_EQ(z.Maska, RamkiDDD::BitZawsze | RamkiDDD::BitPrzeglad | RamkiDDD::BitCzynnosci)
            << "the options' bits 0..4 only";
    EXPECT_EQ(z.Rodzaj, TRekZadanieDDD::RodzajOkres);
    // Neither the days nor the retries are set in p, so 7 and 3 come from its defaults.
    EXPECT_EQ(z.Dni, 7);
    EXPECT_EQ(z.LimitProb, 3);
    EXPECT_EQ(z.OkresOd, kTeraz - 7);
    EXPECT_EQ(z.OkresDo, kTeraz - 1);
    // The order names no drivers, which means all of them.
    EXPECT_TRUE(z.WszyscyKierowcy);
    EXPECT_TRUE(z.TylkoZKierowca);
    EXPECT_EQ(z.Protokol, 0);
    EXPECT_EQ(z.OstatniePobranie, 0);
    EXPECT_FALSE(z.Aktywne);
    EXPECT_EQ(z.CzasStanu, kTeraz - 0.01) << "from the tracking service";
    EXPECT_TRUE(z.Stacyjka);
    EXPECT_EQ(s.odpytywania, 2);
    EXPECT_EQ(k.ZadaniaPojazdu(9).size(), 1u) << "the index is rebuilt";
    EXPECT_EQ(k.OstatniProtokol(2000), 0) << "the chosen protocol is remembered";

    // saved at once: a crash now loses nothing
    TKonsolaDDD druga(s.uslugi());
    ASSERT_EQ(druga.LiczbaZadan(), 2);
    EXPECT_EQ(druga.Zadanie(0)->Bajty(), z.Bajty());
}

TEST(ZadaniaDDDNowe, ConversionTable)
{
    struct Case
    {
        const char *nazwa;
        int rodzina;
        std::int32_t rodzaj;
        const char *dni, *powt;
        double odDni, doDni; // relative to now
        bool wl, wyl;
        std::vector<std::int32_t> kierowcy;
        // expected
        std::int32_t eRodzaj;
        int eDni, eLimit;
        // The expected start of the period, in days from now like odDni and doDni. A period longer
        // than 600 days is cut at its start: from -1001 to -1 it starts at -1 - 600 = -601, and
        // with the end at 1095 it starts at 1095 - 600 = 495.
        double eOd;
        std::int32_t eMaska;
        bool eWl, eWyl, eWszyscy;
    };
    const std::int32_t wz = RamkiDDD::BitZawsze, opcje = 0x1F, k1 = RamkiDDD::BitKartaSlot1;
    const std::vector<std::int32_t> dwaj{21, 22};
    // One more than the record's 500 slots. The list is then not cut: the job is made for all
    // drivers.
    const std::vector<std::int32_t> zaDuzo(501, 3);
    // clang-format off
    const Case cases[] = {
        // name                     fam kind days   retry  from   to  on    off   drivers  kind days retry from  mask    on    off  all
        {"days 0 stay",               1, 2, "0",   "0",    -7,   -1, false, false, {},      2,  0,  0,   -7,  wz | opcje, false, false, true},
        {"days -5",                   1, 2, "-5",  "-5",   -7,   -1, false, false, {},      2,  1,  1,   -7,  wz | opcje, false, false, true},
        {"days 100",                  1, 2, "100", "100",  -7,   -1, false, false, {},      2,  63, 63,  -7,  wz | opcje, false, false, true},
        {"letters",                   1, 2, "abc", "",     -7,   -1, false, false, {},      2,  3,  3,   -7,  wz | opcje, false, false, true},
        {"none selected",             1, 0, "7",   "3",    -7,   -1, false, false, {},      3,  7,  3,   -7,  wz | opcje, false, false, true},
        {"1000 days cut to 600",      1, 4, "7",   "3",  -1001,  -1, false, false, {},      4,  7,  3,  -601, wz | opcje, false, false, true},
        {"end 3 years ahead: a test", 1, 4, "7",   "3",    -7, 1095, false, false, {},      3,  7,  3,   495, wz | opcje, false, false, true},
        {"end 3 years back: a test",  1, 1, "7",   "3", -1100, -1095, false, false, {},     3,  7,  3, -1100, wz | opcje, false, false, true},
        {"both ignitions: only on",   1, 1, "7",   "3",    -7,   -1, true,  true,  {},      1,  7,  3,   -7,  wz | opcje, true,  false, true},
        {"ignition off",              1, 1, "7",   "3",    -7,   -1, false, true,  {},      1,  7,  3,   -7,  wz | opcje, false, true,  true},
        {"card job, two drivers",     2, 2, "28",  "3",    -7,   -1, false, false, dwaj,    2,  28, 3,   -7,  wz | k1,    false, false, false},
        {"card job, no drivers",      2, 5, "28",  "3",    -7,   -1, false, false, {},      5,  28, 3,   -7,  wz | k1,    false, false, true},
        {"card job, 501 drivers",     2, 1, "28",  "3",    -7,   -1, false, false, zaDuzo,  1,  28, 3,   -7,  wz | k1,    false, false, true},
        {"a test from the card family", 2, 3, "7", "3",    -7,   -1, false, false, dwaj,    3,  7,  3,   -7,  wz | opcje, false, false, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        Stanowisko s;
        TKonsolaDDD &k = s.utworz();
        TParametryZleceniaDDD p;
        p.Rodzina = c.rodzina;
        p.Pojazdy = {4};
        p.Rodzaj = c.rodzaj;
        p.Dni = QString::fromLatin1(c.dni);
        p.Powtorzenia = QString::fromLatin1(c.powt);
        p.OkresOd = kTeraz + c.odDni;
        p.OkresDo = kTeraz + c.doDni;
        p.TylkoStacyjkaWl = c.wl;
        p.TylkoStacyjkaWyl = c.wyl;
        p.Kierowcy = c.kierowcy;
        k.NoweZadania(p, kTeraz);
        ASSERT_EQ(k.LiczbaZadan(), 1);
        const TRekZadanieDDD &z = *k.Zadanie(0);
        // Kind 0, nothing selected, becomes a test (3), and so does a period whose end is about
        // three years away from now in either direction.
        EXPECT_EQ(z.Rodzaj, c.eRodzaj);
        // The text is limited to 1 to 63, so -5 gives 1 and 100 gives 63, but 0 stays 0. Text that
        // is not a number, or is empty, gives 3. The retries follow the same rule.
        EXPECT_EQ(z.Dni, c.eDni);
        EXPECT_EQ(z.LimitProb, c.eLimit);
        EXPECT_DOUBLE_EQ(z.OkresOd, kTeraz + c.eOd);
        // A test ordered from the card family gets the vehicle data mask and yet keeps its two
        // drivers.
        EXPECT_EQ(z.Maska, c.eMaska);
        // With both ignition conditions chosen, which would exclude each other, only "on" is kept.
        EXPECT_EQ(z.TylkoStacyjkaWl, c.eWl);
        EXPECT_EQ(z.TylkoStacyjkaWyl, c.eWyl);
        EXPECT_EQ(z.WszyscyKierowcy, c.eWszyscy);
        if (!c.eWszyscy) {
            EXPECT_EQ(z.Kierowcy[0], 21);
            EXPECT_EQ(z.Kierowcy[1], 22);
            EXPECT_EQ(z.Kierowcy[2], 0);
        }
        EXPECT_EQ(z.Protokol, 1) << "last chosen: none remembered";
    }
}

TEST(ZadaniaDDDNowe, ProtocolAndLastDownload)
{
    Stanowisko s;
    // The first line belongs to the device of vehicle 4. The second has a card label but the
    // serial number 0.
    s.folder.write(QStringLiteral("DDDOstatniePobrania.txt"),
                   "4000;Dane tacho;2025-12-01;;\r\n0;Kierowca1;2025-12-02;;\r\n");
    TKonsolaDDD &k = s.utworz();
    TParametryZleceniaDDD p;
    p.Pojazdy = {4};
    p.OkresOd = kTeraz - 7;
    p.OkresDo = kTeraz - 1;
    p.Rodzaj = TRekZadanieDDD::RodzajOkresowo;
    p.Protokol = 0;
    k.NoweZadania(p, kTeraz);
    // -1 asks for the protocol remembered for the device, here the 0 stored by the order above.
    p.Protokol = -1;
    p.Rodzina = 2;
    k.NoweZadania(p, kTeraz);
    ASSERT_EQ(k.LiczbaZadan(), 2);
    EXPECT_EQ(k.Zadanie(0)->OstatniePobranie, *Robocze::TekstNaData("2025-12-01"));
    EXPECT_EQ(k.Zadanie(1)->Protokol, 0) << "the last chosen protocol of the device";
    EXPECT_EQ(k.Zadanie(1)->OstatniePobranie, 0) << "label Kierowca1 under the device's key";
    p.Protokol = 1;
    p.Rodzina = 1;
    p.Rodzaj = TRekZadanieDDD::RodzajJednokrotnie;
    k.NoweZadania(p, kTeraz);
    EXPECT_EQ(k.OstatniProtokol(4000), 1);
    // The waiting vehicle job was removed and its successor added at the end, so row 1 is now the
    // one-time job. It gets no last download, although the file has a date for the device.
    EXPECT_EQ(k.Zadanie(1)->OstatniePobranie, 0);
}

TEST(ZadaniaDDDNowe, AWaitingJobIsReplacedARunningOneRefuses)
{
    Stanowisko s;
    TKonsolaDDD &k = s.utworz();
    TParametryZleceniaDDD p;
    p.Pojazdy = {4, 5};
    p.Rodzaj = TRekZadanieDDD::RodzajJednokrotnie;
    p.OkresOd = kTeraz - 7;
    p.OkresDo = kTeraz - 1;
    // Rows 0 and 1 are the vehicle jobs of 4 and 5; the card order below adds rows 2 and 3.
    k.NoweZadania(p, kTeraz - 1);
    TParametryZleceniaDDD karty = p;
    karty.Rodzina = 2;
    k.NoweZadania(karty, kTeraz - 1); // the other family stays beside
    ASSERT_EQ(k.LiczbaZadan(), 4);
    k.Zadanie(0)->Aktywne = true; // vehicle 4 runs
    p.Rodzaj = TRekZadanieDDD::RodzajOkres;
    k.NoweZadania(p, kTeraz);
    // The count stays at four: vehicle 4 refuses the new job, and for vehicle 5 one job is removed
    // and one added. The new one goes to the end, so the card job of vehicle 4 moves up to row 1.
    ASSERT_EQ(k.LiczbaZadan(), 4);
    EXPECT_EQ(k.Zadanie(0)->IdPojazdu, 4);
    EXPECT_EQ(k.Zadanie(0)->Rodzaj, TRekZadanieDDD::RodzajJednokrotnie) << "the running job";
    EXPECT_EQ(k.ZadaniaPojazdu(4).size(), 2u);
    EXPECT_EQ(k.Zadanie(3)->IdPojazdu, 5);
    EXPECT_EQ(k.Zadanie(3)->Rodzaj, TRekZadanieDDD::RodzajOkres) << "the waiting job replaced";
    EXPECT_EQ(k.Zadanie(3)->Utworzone, kTeraz);
    EXPECT_EQ(TKonsolaDDD::RodzinaMaski(k.Zadanie(1)->Maska), 2);
}

// --- the console's commands ----------------------------------------------------------------------

TEST(ZadaniaDDDPolecenia, RetryServesTheSelectionFirst)
{
    Stanowisko s;
    TKonsolaDDD &k = s.utworz();
    for (int i = 0; i < 3; ++i) {
        TRekZadanieDDD z = zadanie(i + 1);
        // The keys are 5, 4 and 3. A retry gives the selected rows one less than the smallest, 3 -
        // 1 = 2, which puts them before the rest.
        z.Kolejnosc = 5 - i;
        z.OstatniePobranie = 45000;
        z.Proby = 3;
        z.Przerwa = 3600;
        k.Zadania().dodaj(std::make_unique<TRekZadanieDDD>(z));
    }
    k.Zadanie(1)->Aktywne = true;
    const TRekZadanieDDD aktywnePrzed = *k.Zadanie(1);
    // Row 1 is active, and rows 7 and -1 do not exist and must be passed over.
    k.PonowTransmisje({0, 1, 7, -1});
    EXPECT_EQ(k.Zadanie(0)->Kolejnosc, 2);
    EXPECT_EQ(k.Zadanie(0)->OstatniePobranie, 0);
    EXPECT_EQ(k.Zadanie(0)->Proby, 0);
    EXPECT_EQ(k.Zadanie(0)->Przerwa, 10);
    TRekZadanieDDD oczekiwane = aktywnePrzed;
    oczekiwane.Kolejnosc = 2;
    EXPECT_EQ(*k.Zadanie(1), oczekiwane) << "an active job changes only its order key";
    EXPECT_EQ(k.Zadanie(2)->Kolejnosc, 3);
    EXPECT_EQ(k.Zadanie(2)->Przerwa, 3600);

    const TRekZadanieDDD przed = *k.Zadanie(2);
    // Its number equals the count of jobs, the first one past the end.
    k.PonowTransmisje({3}); // the placeholder row
    k.PonowTransmisje({});
    EXPECT_EQ(*k.Zadanie(2), przed);
    Stanowisko pusty;
    // With no jobs there is no smallest key to start from; the call must simply return.
    pusty.utworz().PonowTransmisje({0});
}

TEST(ZadaniaDDDPolecenia, DeleteStopsTheActiveOnesAndSaves)
{
    Stanowisko s;
    TKonsolaDDD &k = s.utworz();
    for (std::int32_t id : {1, 2, 3, 2})
        k.Zadania().dodaj(std::make_unique<TRekZadanieDDD>(zadanie(id)));
    k.BudujIndeks();
    k.Zadanie(1)->Aktywne = true;
    k.Zadanie(2)->Aktywne = true;
    // Row 1 is given twice and row 9 does not exist. The rows mean the list as it was before the
    // call: if the repeated 1 were applied after a removal, it would hit another job.
    k.UsunZadania({1, 0, 1, 9});
    // One stop for the device of row 1. Row 0 is not active, and row 2 is active but not selected.
    EXPECT_EQ(s.kanal.stopy, std::vector<std::int32_t>{2000});
    ASSERT_EQ(k.LiczbaZadan(), 2);
    EXPECT_EQ(k.Zadanie(0)->IdPojazdu, 3);
    EXPECT_EQ(k.Zadanie(1)->IdPojazdu, 2);
    ASSERT_EQ(k.ZadaniaPojazdu(2).size(), 1u);
    // The index must point at the surviving job itself, not at the deleted one of the same
    // vehicle.
    EXPECT_EQ(k.ZadaniaPojazdu(2)[0], k.Zadanie(1));
    EXPECT_TRUE(k.ZadaniaPojazdu(1).empty());
    EXPECT_EQ(s.folder.read(QStringLiteral("ekranddd.bin")),
              plikZadan({*k.Zadanie(0), *k.Zadanie(1)}))
            << "saved at once";

    // Only rows 0 and 1 are left, so row 2 is past the end.
    k.UsunZadania({2});
    k.UsunZadania({});
    EXPECT_EQ(k.LiczbaZadan(), 2);
}

TEST(ZadaniaDDDIndeks, ManyJobsOfManyVehicles)
{
    Stanowisko s;
    TKonsolaDDD &k = s.utworz();
    // 2000 is 2 * 700 + 600, so the vehicles 0 to 599 get three jobs each and 600 to 699 get two.
    for (int i = 0; i < 2000; ++i)
        k.Zadania().dodaj(std::make_unique<TRekZadanieDDD>(zadanie(i % 700)));
    k.BudujIndeks();
    for (std::int32_t id : {0, 1, 699}) {
        const auto z = k.ZadaniaPojazdu(id);
        ASSERT_EQ(z.size(), id < 600 ? 3u : 2u) << id;
        for (const TRekZadanieDDD *r : z)
            EXPECT_EQ(r->IdPojazdu, id);
    }
    // The first id past those used, and below it a negative one, both give an empty result.
    EXPECT_TRUE(k.ZadaniaPojazdu(700).empty());
    EXPECT_TRUE(k.ZadaniaPojazdu(-5).empty());
}
