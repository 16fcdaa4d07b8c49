#include "core/Konfiguracja.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "platform/SecretStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include <clocale>
#include <string>

using velmo::test::TempProgramFolder;

namespace {

TConfigCfg parseConfig(const QByteArray &text, const QString &folder = QStringLiteral("/p/"))
{
    TConfigCfg c;
    c.UstawDomyslne(folder);
    c.Czytaj(text);
    return c;
}

QByteArray cp(const char *utf8)
{
    return velmo::toCp1250(QString::fromUtf8(utf8));
}

} // namespace

TEST(ConfigCfg, DefaultsBeforeTheFileIsRead)
{
    const TConfigCfg c = parseConfig({}, QStringLiteral("/opt/velmo/"));
    EXPECT_TRUE(c.AdrePak.isEmpty());
    EXPECT_EQ(c.SciezkaCacheT, QStringLiteral("/opt/velmo/cacheT/"));
    EXPECT_EQ(c.ObslugaBledowGPS_MaksymalnySkok, 12000);
    EXPECT_EQ(c.ZewMapa1_OknoImportu, QStringLiteral("Import ścieżki"));
    // a Windows drive path has no meaning here: the exchange file lies in the program folder
    EXPECT_EQ(c.ZewMapa1_PlikEksportu, QStringLiteral("/opt/velmo/sciezkap.trk"));
    EXPECT_EQ(c.DlugoscOgona, 24);
    EXPECT_EQ(c.SMTP_Port, 25);
    EXPECT_EQ(c.MCXML_PortP, 0);
    EXPECT_EQ(c.MaxTimeOutGG, 15);
    EXPECT_EQ(c.InterpretowacPrzerweJakoSMS, 15);
    EXPECT_EQ(c.BadanieLacznosciZSerwerami, 60);
    EXPECT_FALSE(c.TytulyBold);
    EXPECT_FALSE(c.VuzIvivor_HTTP);
    EXPECT_TRUE(c.VuzIvivor_Adres.isEmpty());
}

TEST(ConfigCfg, ValuesKeyMatchingAndNumbers)
{
    struct Case
    {
        const char *line;
        std::int32_t port; // SMTP_Port after the line
    };
    const Case cases[] = {
            {"SMTP_Port = \"587\"", 587},
            {"smtp_port=\"587\"", 587},           // any case, no blanks
            {"  xSMTP_PORTy \"587\" \"9\"", 587}, // the key anywhere; the first two quotes
            {"SMTP_Port = 587", 25},              // no quotes: empty value, the default
            {"SMTP_Port = \"587", 25},            // one quote: empty value
            {"SMTP_Port = \"x587\"", 25},         // unreadable: the default
            {"SMTP_Port = \"\"", 25},
            {"SMTP_Port = \"-3\"", -3},
            {"SMTP_Serwer = \"SMTP_Port\"", 25}, // taken by the earlier key SMTP_Serwer
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseConfig(c.line).SMTP_Port, c.port) << c.line;

    const TConfigCfg c = parseConfig("DlugoscOgona = \"48\"\r\nDlugoscOgona = \"abc\"\n"
                                     "MCXML_PortP = \"8090\"\rMCXML_PortK = \"8095\"\r\n");
    EXPECT_EQ(c.DlugoscOgona, 24); // the last line wins, and it does not read
    EXPECT_EQ(c.MCXML_PortP, 8090);
    EXPECT_EQ(c.MCXML_PortK, 8095);
}

TEST(ConfigCfg, TheFirstKeyOfTheTableTakesTheLine)
{
    // VuzIvivor_Adres comes before VuzIvivor_HTTP: the line sets the address only
    TConfigCfg c = parseConfig("VuzIvivor_Adres VuzIvivor_HTTP = \"TAK\"");
    EXPECT_EQ(c.VuzIvivor_Adres, QStringLiteral("TAK"));
    EXPECT_FALSE(c.VuzIvivor_HTTP);

    // the longer key is tested first, so ZewMapa1_Okno never takes its line
    c = parseConfig("ZewMapa1_OknoImportu = \"Import\"\r\nZewMapa1_Okno = \"Mapa\"");
    EXPECT_EQ(c.ZewMapa1_OknoImportu, QStringLiteral("Import"));
    EXPECT_EQ(c.ZewMapa1_Okno, QStringLiteral("Mapa"));

    // a key of no effect still takes its line away from the later keys
    c = parseConfig("MaxTimeOutGG = \"7\" InterpretowacPrzerweJakoSMS");
    EXPECT_EQ(c.MaxTimeOutGG, 7);
    EXPECT_EQ(c.InterpretowacPrzerweJakoSMS, 15);

    // a key inside the value of another one counts too
    c = parseConfig("SciezkaCacheT = \"/dane/AdrePak/\"");
    EXPECT_EQ(c.AdrePak, QStringLiteral("/dane/AdrePak/"));
    EXPECT_EQ(c.SciezkaCacheT, QStringLiteral("/p/cacheT/"));
}

TEST(ConfigCfg, YesNoRules)
{
    struct Case
    {
        const char *value;
        bool anyCase; // keys 15 and 16
        bool exact;   // keys 24, 25, 31 and 36
    };
    const Case cases[] = {
            {"TAK", true, true},   {"tak", true, false},   {"Tak", true, false},
            {"NIE", false, false}, {"TAK ", false, false}, {"", false, false},
    };
    for (const Case &v : cases) {
        QByteArray text;
        for (const char *key : {"DatabaseServerAutorun", "TytulyBold", "EdycjaAktywnosciKierowcow",
                                "BrakPrzeliczAutoRaport", "Mapa_Google", "VuzIvivor_HTTP"})
            text += QByteArray(key) + " = \"" + v.value + "\"\r\n";
        const TConfigCfg c = parseConfig(text);
        EXPECT_EQ(c.DatabaseServerAutorun, v.anyCase) << v.value;
        EXPECT_EQ(c.TytulyBold, v.anyCase) << v.value;
        EXPECT_EQ(c.EdycjaAktywnosciKierowcow, v.exact) << v.value;
        EXPECT_EQ(c.BrakPrzeliczAutoRaport, v.exact) << v.value;
        EXPECT_EQ(c.Mapa_Google, v.exact) << v.value;
        EXPECT_EQ(c.VuzIvivor_HTTP, v.exact) << v.value;
    }
}

TEST(ConfigCfg, TextsAreCp1250CutToTheirCapacityAndPathsUseSlashes)
{
    const QByteArray longKind(60, 'k');
    const TConfigCfg c = parseConfig(cp("ZewMapa1_Rodzaj = \"") + longKind + "\"\r\n"
                                     + cp("ZewMapa1_Okno = \"Mapa Polski – ŻÓŁW\"\r\n")
                                     + "KatalogAutoRaportow = \"C:\\Raporty\\Auto\\\"\r\n"
                                     + "TrolmDBG = \"dbg\\trolm\\\"\r\n" + "MCXML_Kod = \""
                                     + QByteArray(100, 'c') + "\"\r\n");
    EXPECT_EQ(c.ZewMapa1_Rodzaj, QString(40, u'k'));
    EXPECT_EQ(c.ZewMapa1_Okno, QStringLiteral("Mapa Polski – ŻÓŁW"));
    EXPECT_EQ(c.KatalogAutoRaportow, QStringLiteral("C:/Raporty/Auto/"));
    EXPECT_EQ(c.TrolmDBG, QStringLiteral("dbg/trolm/"));
    EXPECT_EQ(c.MCXML_Kod, QString(80, u'c'));

    // a capacity counts bytes of the file: 64 two-byte UTF-8 letters would not fit, 64 cp1250 do
    const TConfigCfg polish = parseConfig(cp("SMTP_Serwer = \"") + QByteArray(70, '\xB9') + "\"");
    EXPECT_EQ(polish.SMTP_Serwer, QString(64, u'ą'));
}

TEST(ConfigCfg, TheSmtpPasswordIsReadProtectedOrClear)
{
    TempProgramFolder dir;
    const std::optional<QString> stored
            = velmo::secretStore().protect(QStringLiteral("tajne hasło"));
    ASSERT_TRUE(stored);
    TConfigCfg c = parseConfig("SMTP_Haslo = \"" + velmo::toCp1250(*stored) + "\"");
    EXPECT_EQ(c.SMTP_Haslo, QStringLiteral("tajne hasło"));

    // written by hand in clear, even when it looks like hex: the clear value
    c = parseConfig("SMTP_Haslo = \"0A1B2C3D\"");
    EXPECT_EQ(c.SMTP_Haslo, QStringLiteral("0A1B2C3D"));

    // a protected value that was changed does not decrypt: empty, and the log names the key only
    QStringList log;
    velmo::setSecretStoreLog([&log](const QString &l) { log.append(l); });
    QString tampered = *stored;
    tampered[tampered.size() - 2] = tampered[tampered.size() - 2] == u'A' ? u'B' : u'A';
    c = parseConfig("SMTP_Haslo = \"" + velmo::toCp1250(tampered) + "\"");
    velmo::setSecretStoreLog(nullptr);
    EXPECT_TRUE(c.SMTP_Haslo.isEmpty());
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("SMTP_Haslo")));
    EXPECT_FALSE(log[0].contains(tampered));

    // the capacity applies to the clear value
    const auto longStored = velmo::secretStore().protect(QString(100, u'h'));
    c = parseConfig("SMTP_Haslo = \"" + velmo::toCp1250(*longStored) + "\"");
    EXPECT_EQ(c.SMTP_Haslo, QString(64, u'h'));
}

TEST(Config2Cfg, DefaultsForcedOptionsAndUnreadableNumbers)
{
    TConfig2Cfg c;
    EXPECT_EQ(c.MapaGGTimeOut, 5);
    EXPECT_EQ(c.HintWindowSek, 3);
    EXPECT_EQ(c.Przeglad2, 20);
    EXPECT_EQ(c.WyborKierowcowTacho_MaxDniOld, 90);
    EXPECT_TRUE(c.cbGoogleNW);
    EXPECT_TRUE(c.cbAutoImp_OpisyPojazdow);
    EXPECT_FALSE(c.cbCSVKropka);

    c.Czytaj("cbGoogleWQ = \"NIE\"\r\n"
             "xxcbGoogleNWyy = \"NIE\"\r\n"            // keys match as parts of a line
             "cbCSVKropka = \"tak\"\r\n"               // any case
             "MapaGGTimeOut = \"abc\"\r\n"             // unreadable: 0, not the default
             "HintWindowSek = 7\r\n"                   // no quotes: empty, 0
             "cbTrasaNW cbStanFlotyNW = \"NIE\"\r\n"); // every key on every line
    EXPECT_TRUE(c.cbGoogleWQ);
    EXPECT_FALSE(c.cbGoogleNW);
    EXPECT_TRUE(c.cbCSVKropka);
    EXPECT_EQ(c.MapaGGTimeOut, 0);
    EXPECT_EQ(c.HintWindowSek, 0);
    EXPECT_FALSE(c.cbTrasaNW);
    EXPECT_FALSE(c.cbStanFlotyNW);
    EXPECT_TRUE(c.cbKorytarzeNW);
}

TEST(Config2Cfg, WriteReadRoundTripInFileOrder)
{
    TempProgramFolder dir;
    Toglowny g;
    g.CzytajConfig2(); // no file: every default
    EXPECT_EQ(g.Config2Cfg.MapaGGTimeOut, 5);
    EXPECT_FALSE(glowny::AutoUzupelnianie);

    g.Config2Cfg.MapaGGTimeOut = 12;
    g.Config2Cfg.TytulyBold = true;
    g.Config2Cfg.cbAutoImp_Strefy = false;
    g.Config2Cfg.WyborKierowcowTacho_MaxDniOld = 365;
    glowny::AutoUzupelnianie = true;
    ASSERT_TRUE(g.ZapiszConfig2());

    const QByteArray file = dir.read("config2.cfg");
    const QList<QByteArray> lines = file.split('\n');
    ASSERT_EQ(lines.size(), 26); // 25 lines and what follows the last line end
    EXPECT_EQ(lines[0], "MapaGGTimeOut = \"12\"\r");
    EXPECT_EQ(lines[1], "TytulyBold = \"TAK\"\r");
    EXPECT_EQ(lines[8], "cbGoogleNW = \"TAK\"\r");
    EXPECT_EQ(lines[19], "cbAutoImp_Strefy = \"NIE\"\r");
    EXPECT_EQ(lines[22], "WyborKierowcowTacho_MaxDniOld = \"365\"\r");
    EXPECT_EQ(lines[23], "cbAutoComplete = \"TAK\"\r"); // written from its current value...
    EXPECT_EQ(lines[24], "cbGoogleWQ = \"TAK\"\r");
    EXPECT_TRUE(lines[25].isEmpty());

    Toglowny h;
    h.CzytajConfig2();
    EXPECT_EQ(h.Config2Cfg.MapaGGTimeOut, 12);
    EXPECT_TRUE(h.Config2Cfg.TytulyBold);
    EXPECT_FALSE(h.Config2Cfg.cbAutoImp_Strefy);
    EXPECT_TRUE(h.Config2Cfg.cbAutoImp_Korytarze);
    EXPECT_EQ(h.Config2Cfg.WyborKierowcowTacho_MaxDniOld, 365);
    EXPECT_FALSE(glowny::AutoUzupelnianie); // ...but never read back
}

TEST(CenterLocalization, LinesAndDefaults)
{
    struct Case
    {
        const char *text;
        double szer, dl;
        int zoom;
    };
    const Case cases[] = {
            {"52,1\r\n21.5\r\n", 52.1, 21.5, -1},
            {"50.06\r\n19.94\r\n12\r\n", 50.06, 19.94, 12},
            {"50.06\r\n19.94\r\nx\r\n", 50.06, 19.94, -1},
            {"\r\n\r\n", 52, 21, -1}, // empty lines: 52 and 21, not the file-missing defaults
            {"49.5", 49.5, 21, -1},
            {"", 52, 21, -1},
    };
    for (const Case &c : cases) {
        const SrodekMapy s = SrodekMapyZTekstu(c.text);
        EXPECT_DOUBLE_EQ(s.szer, c.szer) << c.text;
        EXPECT_DOUBLE_EQ(s.dl, c.dl) << c.text;
        EXPECT_EQ(s.zoom, c.zoom) << c.text;
    }

    TempProgramFolder dir;
    Toglowny g;
    g.CzytajSrodekMapy();
    EXPECT_DOUBLE_EQ(g.SrodekMapySzer, 52.244022);
    EXPECT_DOUBLE_EQ(g.SrodekMapyDl, 21.046768);
    EXPECT_EQ(g.SrodekMapyZoom, -1);
    dir.write("CenterLocalization.cfg", "54,35\r\n18.65\r\n9\r\n");
    g.CzytajSrodekMapy();
    EXPECT_DOUBLE_EQ(g.SrodekMapySzer, 54.35);
    EXPECT_DOUBLE_EQ(g.SrodekMapyDl, 18.65);
    EXPECT_EQ(g.SrodekMapyZoom, 9);
}

TEST(CenterLocalization, WrittenWithAPointUnderACommaLocaleAndReadBack)
{
    TempProgramFolder dir;
    // the user's locale writes decimal commas; the file must not follow it
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const char *const before_c = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = before_c ? before_c : "C";
    std::setlocale(LC_NUMERIC, "pl_PL.UTF-8");
    Toglowny g;
    g.SrodekMapySzer = 54.3520252;
    g.SrodekMapyDl = 18.6466384;
    g.SrodekMapyZoom = 11;
    ASSERT_TRUE(g.ZapiszSrodekMapy());
    EXPECT_EQ(dir.read("CenterLocalization.cfg"), QByteArray("54.352025\r\n18.646638\r\n11\r\n"))
            << "8 significant digits, '.', CR LF";
    Toglowny h;
    h.CzytajSrodekMapy();
    EXPECT_NEAR(h.SrodekMapySzer, 54.352025, 1e-9);
    EXPECT_NEAR(h.SrodekMapyDl, 18.646638, 1e-9);
    EXPECT_EQ(h.SrodekMapyZoom, 11);
    // a value near zero is written as a plain decimal, without an exponent
    g.SrodekMapySzer = 0.00001;
    g.SrodekMapyDl = -0.5;
    g.SrodekMapyZoom = -1;
    ASSERT_TRUE(g.ZapiszSrodekMapy());
    EXPECT_EQ(dir.read("CenterLocalization.cfg"), QByteArray("0.00001000\r\n-0.5\r\n-1\r\n"));
    h.CzytajSrodekMapy();
    EXPECT_NEAR(h.SrodekMapySzer, 0.00001, 1e-12);
    EXPECT_NEAR(h.SrodekMapyDl, -0.5, 1e-12);
    EXPECT_EQ(h.SrodekMapyZoom, -1);
    std::setlocale(LC_NUMERIC, saved.c_str());
    QLocale::setDefault(before);

    // a file that cannot be written is reported, not taken for written
    ASSERT_TRUE(QFile::remove(dir.file("CenterLocalization.cfg")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("CenterLocalization.cfg")));
    EXPECT_FALSE(g.ZapiszSrodekMapy());
}

TEST(SettingsFiles, DefaultTemplateFilesAreLeftToTheServerAddresses)
{
    // the template files are the server addresses' own: the global state only calls their writer
    TempProgramFolder dir;
    Toglowny g;
    g.ZapiszSzablonyDomyslne();
    EXPECT_FALSE(dir.exists("SzablonyAS.cfg")) << "nothing installed, nothing written";
    int calls = 0;
    GlobalStateServices services;
    services.saveDefaultServerTemplates = [&] { ++calls; };
    setGlobalStateServices(services);
    g.ZapiszSzablonyDomyslne();
    setGlobalStateServices({});
    EXPECT_EQ(calls, 1);
}

TEST(SettingsFiles, IgnoreGapsBox)
{
    struct Box
    {
        bool checked = true;
        void setChecked(bool c) { checked = c; }
        bool isChecked() const { return checked; }
    };
    TempProgramFolder dir;
    Toglowny g;
    Box box;
    g.CzytajIgnorujBraki(box);
    EXPECT_FALSE(box.checked); // no file: unchecked
    box.checked = true;
    g.ZapiszIgnorujBraki(box);
    EXPECT_EQ(dir.read("igbrk.cfg"), QByteArray("T\r\n"));
    box.checked = false;
    g.CzytajIgnorujBraki(box);
    EXPECT_TRUE(box.checked);
    for (const char *text : {"N\r\n", "t\r\n", "T x\r\n", ""}) {
        dir.write("igbrk.cfg", text);
        EXPECT_FALSE(g.CzytajIgnorujBraki()) << text;
    }
}

TEST(SettingsFiles, WebPageOptionFiles)
{
    TempProgramFolder dir;
    QStringList lines;
    glowny::CzytajOpcjeCfg(QStringLiteral("NWOkno"), lines);
    EXPECT_TRUE(lines.isEmpty());

    ASSERT_TRUE(glowny::ZapiszOpcjeCfg(QStringLiteral("NWOkno"), QStringLiteral("NWOknoZoom"),
                                       QStringLiteral("12")));
    ASSERT_TRUE(glowny::ZapiszOpcjeCfg(QStringLiteral("NWOkno"), QStringLiteral("NWOknoWarstwa"),
                                       QStringLiteral("satelita")));
    EXPECT_EQ(dir.read("NWOkno.cfg"), QByteArray("Zoom;12;\r\nWarstwa;satelita;\r\n"));
    // the first line of the key is replaced; a key that merely begins like it is another key
    dir.write("NWOkno.cfg", "Zoom;12;\r\nZoomX;1;\r\nZoom;99;\r\nWarstwa;satelita;\r\n");
    ASSERT_TRUE(glowny::ZapiszOpcjeCfg(QStringLiteral("NWOkno"), QStringLiteral("NWOknoZoom"),
                                       QStringLiteral("ąę")));
    EXPECT_EQ(dir.read("NWOkno.cfg"),
              QByteArray("Zoom;\xB9\xEA;\r\nZoomX;1;\r\nZoom;99;\r\nWarstwa;satelita;\r\n"));
    glowny::CzytajOpcjeCfg(QStringLiteral("NWOkno"), lines);
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("Zoom;ąę;"), QStringLiteral("ZoomX;1;"),
                           QStringLiteral("Zoom;99;"), QStringLiteral("Warstwa;satelita;")}));
}

TEST(SettingsFiles, WebPageOptionKeysThatWouldBreakTheFileAreRefused)
{
    TempProgramFolder dir;
    dir.write("mapsWQAnimOption_.cfg", "Zoom;12;\r\n");
    const QString prefix = QStringLiteral("mapsWQAnimOption_");
    struct Case
    {
        const char *name;
        const char *value;
    } const refused[] = {
            {"mapsWQAnimOption_Zoom;x", "1"},    // would read back as the key "Zoom"
            {"mapsWQAnimOption_a\r\nZoom", "1"}, // would make a line of its own
            {"mapsWQAnimOption_a\nb", "1"},
            {"mapsWQAnimOption_a\rb", "1"},
            {"mapsWQAnimOption_Tryb", "1\r\nZoom;99;"}, // a value that makes another key's line
    };
    for (const Case &c : refused) {
        EXPECT_FALSE(glowny::ZapiszOpcjeCfg(prefix, QString::fromLatin1(c.name),
                                            QString::fromLatin1(c.value)))
                << c.name;
    }
    EXPECT_EQ(dir.read("mapsWQAnimOption_.cfg"), QByteArray("Zoom;12;\r\n")) << "untouched";
    EXPECT_TRUE(glowny::ZapiszOpcjeCfg(prefix, QStringLiteral("mapsWQAnimOption_Zoom"),
                                       QStringLiteral("13")));
    EXPECT_EQ(dir.read("mapsWQAnimOption_.cfg"), QByteArray("Zoom;13;\r\n"));
}

TEST(ConfigCfg, ServerOverrideNeedsAllFourValues)
{
    TConfigCfg c
            = parseConfig("MCXML_Adr = \"http://10.0.0.5:8090\"\r\nMCXML_PortP = \"8091\"\r\n"
                          "MCXML_PortK = \"8093\"\r\nMCXML_Kod = \"<LG>a</LG><HS>b</HS>\"\r\n");
    std::pair<int, int> range;
    const auto drawLast = [&range](int low, int high) {
        range = {low, high};
        return high;
    };
    auto o = NadpisanieSerweraMCXML(c, drawLast);
    ASSERT_TRUE(o);
    EXPECT_EQ(range, std::make_pair(8091, 8093));
    EXPECT_EQ(o->adres, QStringLiteral("http://10.0.0.5:8093"));
    EXPECT_EQ(o->kod, QStringLiteral("<LG>a</LG><HS>b</HS>"));
    for (int i = 0; i < 50; ++i) { // the real draw stays inside the range
        const QString a = NadpisanieSerweraMCXML(c)->adres;
        const int port = a.mid(a.lastIndexOf(u':') + 1).toInt();
        EXPECT_TRUE(port >= 8091 && port <= 8093) << port;
    }

    // an address that does not end in a port keeps its form
    c.MCXML_Adr = QStringLiteral("http://10.0.0.5/xml");
    EXPECT_EQ(NadpisanieSerweraMCXML(c, drawLast)->adres, QStringLiteral("http://10.0.0.5/xml"));

    for (auto clear : {&TConfigCfg::MCXML_Adr, &TConfigCfg::MCXML_Kod}) {
        TConfigCfg d = c;
        d.*clear = QString();
        EXPECT_FALSE(NadpisanieSerweraMCXML(d, drawLast));
    }
    for (auto zero : {&TConfigCfg::MCXML_PortP, &TConfigCfg::MCXML_PortK}) {
        TConfigCfg d = c;
        d.*zero = 0;
        EXPECT_FALSE(NadpisanieSerweraMCXML(d, drawLast));
    }
}
