#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

// The settings files of the program folder: "config.cfg" (written by hand at installation),
// "config2.cfg" (the interface options the program writes) and "CenterLocalization.cfg". Lines
// hold a key and a value between double quotes; a key matches a line when it occurs anywhere in it
// (both upper-cased, ASCII only), and the value is the text between the line's first two double
// quotes. Files are code page 1250.

// The values of "config.cfg", named by their keys. Texts are cut to their capacities (bytes of
// the file). Folder and file values written the Windows way have their backslashes turned into
// '/'. Keys of no effect (ObslugaBledowGPS_MaksymalnySkok, ZewMapa1_KLAWUruchom,
// ZewMapa1_KLAWPrzelacz, ZewMapa1_KLAWGPS, DatabaseServerAutorun, EdycjaAktywnosciKierowcow,
// MaxTimeOutGG, BadanieLacznosciZSerwerami) are kept only so that their lines are not taken by a
// later key.
struct TConfigCfg
{
    // Map data and the outside map program (capacities in the comments; ZewMapa1_PlikEksportu
    // defaults to "<program>sciezkap.trk", ZewMapa1_Rodzaj "Transport+" selects that program)
    QString AdrePak;       // folder of the local address database; empty = its own
    QString SciezkaCacheT; // map tile cache, "<program>cacheT/"
    std::int32_t ObslugaBledowGPS_MaksymalnySkok = 12000;
    QString ZewMapa1_Rodzaj;  // 40
    QString ZewMapa1_PlikEXE; // 200
    QString ZewMapa1_KLAWUruchom;
    QString ZewMapa1_OknoImportu = QStringLiteral("Import ścieżki"); // 100
    QString ZewMapa1_KLAWPrzelacz;
    QString ZewMapa1_KLAWGPS;
    QString ZewMapa1_KLAWImportStart; // 40
    QString ZewMapa1_PlikEksportu;    // 40
    QString ZewMapa1_KLAWImportOK;    // 40
    QString ZewMapa1_KLAWImportSTER;  // 100
    QString ZewMapa1_Okno;            // 200

    bool DatabaseServerAutorun = false;
    bool TytulyBold = false;
    std::int32_t DlugoscOgona = 24; // hours of a vehicle's trail

    // Periodic reports and their e-mail
    QString KatalogAutoRaportow; // one folder per periodic report; ends with '/'
    QString SMTP_Serwer;         // 64
    std::int32_t SMTP_Port = 25;
    QString SMTP_Login;     // 64; empty = no authentication
    QString SMTP_Haslo;     // 64; the clear value (the file holds it protected)
    QString SMTP_AdresSwoj; // 64
    bool EdycjaAktywnosciKierowcow = false;
    bool BrakPrzeliczAutoRaport = false;

    // A fleet server instead of the template's
    QString MCXML_Adr;
    std::int32_t MCXML_PortP = 0;
    std::int32_t MCXML_PortK = 0;
    QString MCXML_Kod; // 80; a credential text (the file may hold it protected)

    QString TrolmDBG; // folder of the working-time report's diagnostic files
    bool Mapa_Google = false;
    std::int32_t MaxTimeOutGG = 15;
    std::int32_t InterpretowacPrzerweJakoSMS = 15; // minutes
    std::int32_t BadanieLacznosciZSerwerami = 60;
    QString VuzIvivor_Adres; // 128; the map server
    bool VuzIvivor_HTTP = false;

    // The provider's web map page, to which a sub-account's login link leads: the base address
    // of its web server (the login script "login.php?l=" is added behind it) and the link key the
    // page decodes the credentials with (32 characters, the page's own; protected or clear in the
    // file; never shown or logged). Without a key no link can be made.
    QString StronaMapy_Adres = QStringLiteral("https://mapa.velmo.pl/"); // 200
    // the public web map whose "/maps?q=lat,lon" search page "Pokaż na Google Maps" opens
    QString MapaPubliczna_Adres = QStringLiteral("https://www.google.com"); // 200
    QString StronaMapy_Klucz;                                           // 32

    // The root address under which the web map windows load the provider's pages ("/google/..."
    // below it); empty: the fleet server of the active template, whose emulator serves them.
    QString AdresStronMap; // 200

    // The service confirmation code of the one-vehicle window's trailer switch (4 characters,
    // protected or clear in the file, never shown or logged); no built-in one: while it is empty
    // the switch sends nothing.
    QString KodSerwisowyNaczepy; // 4

    // The national bank's folder of average exchange-rate tables (index files and one XML file
    // per table); the port is the address's own.
    QString KursyWalut_Adres = QStringLiteral("http://www.nbp.pl/Kursy/xml/"); // 200
    // ALSA's playback device of the program's sounds
    QString Dzwiek_Urzadzenie = QStringLiteral("default"); // 100

    // Every default; the two paths lie in the program folder (given with its trailing '/').
    void UstawDomyslne(const QString &katalogProgramu);
    // Reads the lines of the file over the values already set (the defaults). The keys are tried
    // in their order, and the first that occurs in a line takes that line.
    void Czytaj(const QByteArray &fileText);
};

// The fleet server that replaces the current template's at the main window's deferred start: set
// only when MCXML_Adr, both ports (above 0) and MCXML_Kod all are. The address has its port (an
// ending ":digits") replaced by a port drawn from MCXML_PortP to MCXML_PortK, both included.
struct NadpisanieSerwera
{
    QString adres;
    QString kod;
};
// `draw(low, high)` gives a whole number of the closed range; the default is uniform.
std::optional<NadpisanieSerwera>
NadpisanieSerweraMCXML(const TConfigCfg &c, const std::function<int(int, int)> &draw = {});

// The values of "config2.cfg" in their file order; numbers read 0 when unreadable. The option
// `cbAutoComplete` is not kept here: it is glowny::AutoUzupelnianie, off after every start.
struct TConfig2Cfg
{
    std::int32_t MapaGGTimeOut = 5;
    bool TytulyBold = false;
    std::int32_t HintWindowSek = 3;
    std::int32_t Przeglad2 = 20;
    bool fZnikGuz = false;
    bool fNadpiszTrustedEvents = false;
    bool cbOnLineWTle = false;
    bool cbCSVKropka = false;
    bool cbGoogleNW = true;
    bool cbTrasaNW = true;
    bool cbStanFlotyNW = true;
    bool cbKorytarzeNW = true;
    bool SMW_BlokKolNazwPoj = true;
    bool cbAutoImp_Kierowcy = true;
    bool cbAutoImpKier_KasBrakSrv = true;
    bool cbAutoImp_Komponenty = true;
    bool cbAutoImp_WejsciaWirt = true;
    bool cbAutoImp_Obszary = true;
    bool cbAutoImp_FakTank = true;
    bool cbAutoImp_Strefy = true;
    bool cbAutoImp_Korytarze = true;
    bool cbAutoImp_OpisyPojazdow = true;
    std::int32_t WyborKierowcowTacho_MaxDniOld = 90;
    bool cbGoogleWQ = true;

    // Every key is tested on every line; cbGoogleWQ is on whatever the file says.
    void Czytaj(const QByteArray &fileText);
    // The whole file: one line per option in the file order, cbAutoComplete the second to last.
    QByteArray Tekst(bool cbAutoComplete) const;
};

// The default map centre of "CenterLocalization.cfg".
struct SrodekMapy
{
    double szer = 52.244022;
    double dl = 21.046768;
    std::int32_t zoom = -1;
};
// The three lines of the file ("," and "." both read as the decimal separator); an empty or
// missing line gives 52, 21 and -1.
SrodekMapy SrodekMapyZTekstu(const QByteArray &fileText);
// The file's text: the latitude and the longitude with 8 significant digits and '.' whatever the
// locale (the reader takes either separator, other programs may take only the point), the zoom
// level as a whole number, each line ended by CR LF.
QByteArray SrodekMapyTekst(const SrodekMapy &srodek);

// The two default template files, whole, in code page 1250 with CR LF.

// The protected-or-clear value of a secret read from a settings file: a value in the protected
// form is decrypted (an empty text when it does not decrypt; the failure is logged by `name`
// only), any other value is the clear value. The capacity cuts the clear value.
QString CzytajSekret(const QByteArray &stored, const QString &name, int capacityBytes);

// Option files of the web map pages: "<prefix>.cfg" in the program folder, one "key;value;" per
// line.
namespace glowny {
// The key is the full name without its first prefix.size() characters; the first line whose text
// before its first ";" equals the key is replaced, else the line is appended. False when the file
// could not be written. The web map pages hand their own names here: a key or value holding a line
// break, or a key holding ";", would make lines of its own or take another key's line, so such a
// name is refused (false, the file untouched).
bool ZapiszOpcjeCfg(const QString &prefix, const QString &fullName, const QString &value);
// The lines of the file (empty when it is missing).
void CzytajOpcjeCfg(const QString &prefix, QStringList &lines);
} // namespace glowny
