#include "core/OpcjeZaaw.h"

#include "core/Oglowny.h"
#include "server/AdresySerwerow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

std::int32_t le32(const QByteArray &b, int offset)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[offset + i]);
    return static_cast<std::int32_t>(v);
}

std::uint8_t byteAt(const QByteArray &b, int offset)
{
    return static_cast<std::uint8_t>(b[offset]);
}

QByteArray defaultRecord()
{
    TRekOpcjeZaaw r;
    r.UstawDomyslne();
    return r.bajty();
}

// The gaps of the record: bytes that no field covers.
const std::pair<int, int> kGaps[] = {{9, 3},   {18, 2},  {741, 3}, {750, 2}, {753, 3}, {762, 2},
                                     {773, 3}, {781, 3}, {805, 3}, {821, 7}, {830, 2}};

} // namespace

TEST(OpcjeZaaw, DefaultRecordByteForByte)
{
    const QByteArray b = defaultRecord();
    ASSERT_EQ(b.size(), 836);
    EXPECT_EQ(b.left(4), QByteArray("\x01\x00\x00\x00", 4));
    struct Int
    {
        int offset;
        std::int32_t value;
    };
    for (const Int &i : {Int{12, 30}, Int{20, 0}, Int{744, 100}, Int{756, 100}, Int{764, 4},
                         Int{768, 10}, Int{776, 150}, Int{784, 1}, Int{788, 1}, Int{792, 30},
                         Int{796, 360}, Int{800, 31}, Int{808, 100}, Int{816, 0}, Int{832, 1}})
        EXPECT_EQ(le32(b, i.offset), i.value) << i.offset;
    struct Byte
    {
        int offset;
        std::uint8_t value;
    };
    for (const Byte &f :
         {Byte{4, 0},   Byte{5, 1},   Byte{6, 1},   Byte{7, 0},   Byte{8, 0},   Byte{16, 0},
          Byte{17, 0},  Byte{481, 0}, Byte{482, 0}, Byte{483, 1}, Byte{484, 2}, Byte{748, 0},
          Byte{749, 0}, Byte{752, 0}, Byte{760, 1}, Byte{761, 0}, Byte{772, 1}, Byte{780, 1},
          Byte{804, 1}, Byte{812, 0}, Byte{813, 1}, Byte{814, 1}, Byte{815, 0}, Byte{820, 0},
          Byte{828, 1}, Byte{829, 0}})
        EXPECT_EQ(byteAt(b, f.offset), f.value) << f.offset;
    // empty texts, and the local map-server address as a length-prefixed text at 485
    EXPECT_EQ(byteAt(b, 24), 0);
    EXPECT_EQ(byteAt(b, 225), 0);
    const QByteArray address("http://127.0.0.1:6082");
    EXPECT_EQ(byteAt(b, 485), address.size());
    EXPECT_EQ(b.mid(486, address.size()), address);
    for (const auto &[offset, size] : kGaps)
        EXPECT_EQ(b.mid(offset, size), QByteArray(size, '\0')) << offset;
}

TEST(OpcjeZaaw, TextFieldsAreCutAndWrittenInPlace)
{
    TRekOpcjeZaaw r;
    r.UstawDomyslne();
    r.setPlikMapyZew(QString(300, u'p'));
    EXPECT_EQ(r.PlikMapyZew(), QString(255, u'p')); // room up to the next field
    EXPECT_EQ(r.TrasyZew(), false);                 // at 481, untouched
    r.setPlikMapyZew(QStringLiteral("/opt/mapa/ąę"));
    EXPECT_EQ(r.PlikMapyZew(), QStringLiteral("/opt/mapa/ąę"));
    // the bytes behind the shorter text keep what the longer one left there
    EXPECT_EQ(r.bajty().at(225 + 1 + 20), 'p');
    r.setOknoMapyZew(QString(250, u'o'));
    EXPECT_EQ(r.OknoMapyZew().size(), 200);

    // a damaged length byte reads no further than the field's capacity
    QByteArray b = r.bajty();
    b[24] = char(250);
    ASSERT_TRUE(r.ustawBajty(b));
    EXPECT_EQ(r.OknoMapyZew().size(), 200);
}

TEST(OpcjeZaaw, MapBandwidthTrackBar)
{
    const std::pair<int, int> positions[] = {{0, 1},  {25, 1}, {26, 2}, {30, 2}, {40, 3}, {41, 4},
                                             {60, 5}, {75, 6}, {76, 7}, {90, 7}, {91, 8}, {100, 8}};
    for (const auto &[percent, position] : positions)
        EXPECT_EQ(TRekOpcjeZaaw::PozycjaPasmaMapy(percent), position) << percent;
    for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(TRekOpcjeZaaw::PozycjaPasmaMapy(TRekOpcjeZaaw::PasmoMapyPozycji(p)), p);
}

TEST(OpcjeZaaw, MissingOrShortFileGivesDefaultsAndIsRewritten)
{
    for (const QByteArray &content : {QByteArray(), QByteArray(835, '\x07')}) {
        TempProgramFolder dir;
        if (!content.isNull())
            dir.write("OpcjeZaaw.bic", content);
        Toglowny g;
        g.CzytajOpcjeZaaw();
        const QByteArray written = dir.read("OpcjeZaaw.bic");
        ASSERT_EQ(written.size(), 836) << content.size();
        EXPECT_EQ(written, defaultRecord());
        EXPECT_EQ(byteAt(written, 484), 2);
        EXPECT_EQ(g.OpcjeZaaw.bajty(), defaultRecord());
    }
}

TEST(OpcjeZaaw, ARecordOfAnotherVersionGivesDefaultsAndStays)
{
    TempProgramFolder dir;
    QByteArray other = defaultRecord();
    other[0] = 2;
    other[796] = 5; // KasujStarszeENiz
    dir.write("OpcjeZaaw.bic", other);
    ScopedScriptedUi ui;
    Toglowny g;
    g.CzytajOpcjeZaaw();
    EXPECT_EQ(g.OpcjeZaaw.Wersja(), 1);
    EXPECT_EQ(g.OpcjeZaaw.KasujStarszeENiz(), 360);
    EXPECT_EQ(dir.read("OpcjeZaaw.bic"), other); // not rewritten at start
    ASSERT_TRUE(g.ZapiszOpcjeZaaw());            // the next save writes version 1
    EXPECT_EQ(dir.read("OpcjeZaaw.bic").left(4), QByteArray("\x01\x00\x00\x00", 4));
}

TEST(OpcjeZaaw, GapsKeepWhatTheFileHeldAcrossAReadAndAWrite)
{
    TempProgramFolder dir;
    QByteArray file = defaultRecord();
    for (const auto &[offset, size] : kGaps)
        for (int i = 0; i < size; ++i)
            file[offset + i] = char(0xA0 + i);
    file += QByteArray("trailing bytes are not part of the record");
    dir.write("OpcjeZaaw.bic", file);
    ScopedScriptedUi ui;
    Toglowny g;
    g.CzytajOpcjeZaaw();
    g.OpcjeZaaw.setWaznoscEV(7);
    g.OpcjeZaaw.setJust(3);
    g.OpcjeZaaw.setMGSat(1);
    ASSERT_TRUE(g.ZapiszOpcjeZaaw());
    const QByteArray written = dir.read("OpcjeZaaw.bic");
    ASSERT_EQ(written.size(), 836);
    for (const auto &[offset, size] : kGaps)
        EXPECT_EQ(written.mid(offset, size), file.mid(offset, size)) << offset;
    EXPECT_EQ(le32(written, 788), 7);
    EXPECT_EQ(le32(written, 832), 3);
    EXPECT_EQ(byteAt(written, 812), 1);
    EXPECT_TRUE(ui->callsOf(QStringLiteral("beep")).isEmpty());
}

TEST(OpcjeZaaw, TheWebMapStyleIsCopiedOnEveryRead)
{
    TempProgramFolder dir;
    QByteArray file = defaultRecord();
    file[812] = 1;
    dir.write("OpcjeZaaw.bic", file);
    MapaGG::SatelitaMapy = 0;
    Toglowny g;
    g.CzytajOpcjeZaaw();
    EXPECT_EQ(MapaGG::SatelitaMapy.load(), 1);
}

TEST(OpcjeZaaw, AFailedWriteBeepsAndKeepsTheFile)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    Toglowny g;
    g.OpcjeZaaw.UstawDomyslne();
    // a folder in the way of the file: the write cannot succeed
    ASSERT_TRUE(QDir().mkpath(dir.file("OpcjeZaaw.bic")));
    EXPECT_FALSE(g.ZapiszOpcjeZaaw());
    EXPECT_EQ(ui->callsOf(QStringLiteral("beep")).size(), 1);
    EXPECT_TRUE(QFileInfo(dir.file("OpcjeZaaw.bic")).isDir());
}

TEST(OpcjeZaaw, ApplyReconcilesTheOutsideMapAndTheMapServer)
{
    TempProgramFolder dir;
    Toglowny g;
    g.ConfigCfg.UstawDomyslne(dir.path());
    g.OpcjeZaaw.UstawDomyslne();

    // the outside map kind: off gives "Transport+x", once however often it is applied
    g.ConfigCfg.ZewMapa1_Rodzaj = QStringLiteral("Transport+");
    g.ZastosujOpcjeZaaw();
    g.ZastosujOpcjeZaaw();
    EXPECT_EQ(g.ConfigCfg.ZewMapa1_Rodzaj, QStringLiteral("Transport+x"));
    g.ConfigCfg.ZewMapa1_Rodzaj = QStringLiteral("Transport+");
    g.OpcjeZaaw.setTPlusON(true);
    g.ZastosujOpcjeZaaw();
    EXPECT_EQ(g.ConfigCfg.ZewMapa1_Rodzaj, QStringLiteral("Transport+"));

    // empty texts of the record take the config.cfg values; set ones replace them
    g.ConfigCfg.ZewMapa1_Okno = QStringLiteral("Okno z config");
    g.ConfigCfg.ZewMapa1_PlikEXE = QStringLiteral("/opt/mapa/mapa");
    g.ZastosujOpcjeZaaw();
    EXPECT_EQ(g.OpcjeZaaw.OknoMapyZew(), QStringLiteral("Okno z config"));
    EXPECT_EQ(g.OpcjeZaaw.PlikMapyZew(), QStringLiteral("/opt/mapa/mapa"));
    g.OpcjeZaaw.setOknoMapyZew(QStringLiteral("Okno z opcji"));
    g.OpcjeZaaw.setPlikMapyZew(QString(255, u'x'));
    g.ZastosujOpcjeZaaw();
    EXPECT_EQ(g.ConfigCfg.ZewMapa1_Okno, QStringLiteral("Okno z opcji"));
    EXPECT_EQ(g.ConfigCfg.ZewMapa1_PlikEXE, QString(200, u'x')); // the setting's capacity

    // the vector map kind decides the map server and its two switches
    struct Case
    {
        std::uint8_t kind;
        const char *address;
        bool http, google;
    };
    const Case cases[] = {
            {1, "http://mapy.example:7000", false, false},
            {2, "http://127.0.0.1:6082", true, false},
            {3, "http://127.0.0.1:6082", true, true},
            {0, "http://z-config", false, true}, // not chosen: config.cfg stays
            {9, "http://z-config", false, true},
    };
    for (const Case &c : cases) {
        g.ConfigCfg.VuzIvivor_Adres = QStringLiteral("http://z-config");
        g.ConfigCfg.VuzIvivor_HTTP = false;
        g.ConfigCfg.Mapa_Google = true;
        g.OpcjeZaaw.setAdresVuzIvivor(QStringLiteral("http://mapy.example:7000"));
        g.OpcjeZaaw.setTrybMapyWektorowej(c.kind);
        g.ZastosujOpcjeZaaw();
        EXPECT_EQ(g.ConfigCfg.VuzIvivor_Adres, QString::fromLatin1(c.address)) << int(c.kind);
        EXPECT_EQ(g.ConfigCfg.VuzIvivor_HTTP, c.http) << int(c.kind);
        EXPECT_EQ(g.ConfigCfg.Mapa_Google, c.google) << int(c.kind);
    }
    g.OpcjeZaaw.setAdresVuzIvivor(QString(200, u'a'));
    g.OpcjeZaaw.setTrybMapyWektorowej(1);
    g.ZastosujOpcjeZaaw();
    EXPECT_EQ(g.ConfigCfg.VuzIvivor_Adres.size(), 128);
}

TEST(OpcjeZaaw, CreationReadsConfigThenTheRecordThenAppliesIt)
{
    TempProgramFolder dir;
    setStartParameters({});
    dir.write("config.cfg", "ZewMapa1_Rodzaj = \"Transport+\"\r\n"
                            "VuzIvivor_Adres = \"http://inny:1\"\r\n"
                            "ZewMapa1_Okno = \"Mapa\"\r\n");
    TRekOpcjeZaaw r;
    r.UstawDomyslne();
    r.setTrybMapyWektorowej(1);
    r.setAdresVuzIvivor(QStringLiteral("http://127.0.0.1:6082"));
    dir.write("OpcjeZaaw.bic", r.bajty());
    {
        Toglowny g;
        g.creationHandler();
        EXPECT_EQ(g.ConfigCfg.ZewMapa1_Rodzaj, QStringLiteral("Transport+x"));
        EXPECT_EQ(g.ConfigCfg.VuzIvivor_Adres, QStringLiteral("http://127.0.0.1:6082"));
        EXPECT_EQ(g.ConfigCfg.ZewMapa1_Okno, QStringLiteral("Mapa"));
        EXPECT_EQ(g.OpcjeZaaw.OknoMapyZew(), QStringLiteral("Mapa"));
        EXPECT_TRUE(g.Config2Cfg.cbGoogleWQ);
    }
    // the record read from the file is not rewritten at start
    EXPECT_EQ(dir.read("OpcjeZaaw.bic"), r.bajty());
}

TEST(OpcjeZaaw, FirstStartInAnEmptyFolderWritesTheSettingsFiles)
{
    TempProgramFolder dir;
    setStartParameters({});
    // the template files are the server addresses' own, written through the global state
    GlobalStateServices services;
    services.saveDefaultServerTemplates = [] { AdresySerwerow::ZapiszPlikiDomyslne(); };
    setGlobalStateServices(services);
    {
        Toglowny g;
        g.creationHandler();
    }
    setGlobalStateServices({});
    EXPECT_EQ(dir.read("OpcjeZaaw.bic"), defaultRecord());
    EXPECT_TRUE(dir.read("SzablonyAS.cfg").startsWith("Podstawowy\r\n<N>Podstawowy</N>"));
    EXPECT_EQ(dir.read("AktSzablon.cfg"), QByteArray("Podstawowy\r\n0\r\n"));
    EXPECT_FALSE(dir.exists("config.cfg")); // written by whoever installs the program
}

TEST(OpcjeZaaw, CreationPurgesTheEventCachesByTheRecordsAges)
{
    TempProgramFolder dir;
    setStartParameters({});
    const auto dated = [&dir](const char *name, int daysAgo) {
        dir.write(name, "x");
        QFile f(dir.file(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-daysAgo),
                                  QFileDevice::FileModificationTime));
    };
    dated("CacheE/stary.c02", 361);
    dated("CacheE/nowszy.c02", 300);
    dated("CacheZ/stary.bin", 32);
    dated("CacheZ/nowszy.bin", 30);
    dated("CacheSD/stary.bin", 1000); // not a purged cache
    {
        Toglowny g;
        g.creationHandler(); // no record yet: the defaults, 360 and 31 days
    }
    EXPECT_FALSE(dir.exists("CacheE/stary.c02"));
    EXPECT_TRUE(dir.exists("CacheE/nowszy.c02"));
    EXPECT_FALSE(dir.exists("CacheZ/stary.bin"));
    EXPECT_TRUE(dir.exists("CacheZ/nowszy.bin"));
    EXPECT_TRUE(dir.exists("CacheSD/stary.bin"));

    // 0 days: never
    TRekOpcjeZaaw r;
    r.UstawDomyslne();
    r.setKasujStarszeENiz(0);
    r.setKasujStarszeZNiz(0);
    dir.write("OpcjeZaaw.bic", r.bajty());
    dated("CacheE/stary.c02", 5000);
    dated("CacheZ/stary.bin", 5000);
    {
        Toglowny g;
        g.creationHandler();
    }
    EXPECT_TRUE(dir.exists("CacheE/stary.c02"));
    EXPECT_TRUE(dir.exists("CacheZ/stary.bin"));
}
