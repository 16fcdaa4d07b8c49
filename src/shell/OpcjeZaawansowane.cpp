/*
 * Moves the advanced options between the program's global state and the plain values of a window,
 * and handles the old data files of a first start. Pokaz reads the options, Config2Cfg and a few
 * globals into TWartosciOpcjiZaaw and remembers the map mode and the BrakMapyEuro setting;
 * Zatwierdz writes the values back, saves them and compares with what was remembered, so Pokaz has
 * to run first. Effects outside, such as the mode change, the notice to the windows and the
 * program's end, go through the callbacks in m_uslugi, which may be empty.
 */
#include "shell/OpcjeZaawansowane.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "core/StartupSequence.h"
#include "platform/ProgramFolder.h"
#include "platform/ZapisPliku.h"
#include "shell/ParametryFunkcjonalnosci.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Shared by PrzypiszStareDane and CzySaStareDane, so that what is looked for is also what is
// copied. CzyPierwszyStart has a longer list of its own.
const char *const kStareDane[]
        = {"SygnalyPoj.xml", "danetras.xml", "Kierowcy.xml",     "Obszary.xml",
           "OkresyZ.xml",    "FakTank.xml",  "StrefyPobytu.xml", "Pojazdy.xml"};

// Callers append file names directly, so KatalogBaz must end with a separator.
QString folderTabel()
{
    return oglowny && !oglowny->KatalogBaz.isEmpty() ? oglowny->KatalogBaz : velmo::programFolder();
}

// Empty, non-numeric or overflowing text gives the default: " 45 " is 45, while "4,5" falls back.
// The range is not checked, so a negative number passes through.
std::int32_t liczba(const QString &t, std::int32_t domyslna)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : domyslna;
}

QString tekst(std::int32_t v)
{
    return QString::number(v);
}

// QSaveFile leaves the existing file alone until the commit. The && chain reaches the commit only
// after a complete write, so a failed open or a short write keeps the old key on the disk.
bool zapiszKlucz(const QString &klucz)
{
    QSaveFile f(velmo::programPath(QStringLiteral("googleapikey.txt")));
    const QByteArray b = velmo::toCp1250(klucz) + "\r\n";
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size() && velmo::zatwierdzPlik(f);
}

} // namespace

TOpcjeZaawansowaneLogika::TOpcjeZaawansowaneLogika(TUslugi uslugi)
    : m_uslugi(std::move(uslugi))
{}

int TOpcjeZaawansowaneLogika::PozycjaPasma(int procent)
{
    return TRekOpcjeZaaw::PozycjaPasmaMapy(procent);
}

// Only slider positions 1 to 7 have a percentage of their own; any other, such as 0 or 8, counts
// as 100.
int TOpcjeZaawansowaneLogika::ProcentPasma(int pozycja)
{
    return pozycja >= 1 && pozycja <= 7 ? TRekOpcjeZaaw::PasmoMapyPozycji(pozycja) : 100;
}

// Each right is a single bit, number 12 of ZezwoleniaListy and number 6 of ZEZW. Without the
// global state, address decoding and route analysis are unavailable, while the other two answers
// do not depend on it.
TDostepnoscOpcjiZaaw TOpcjeZaawansowaneLogika::Dostepnosc() const
{
    TDostepnoscOpcjiZaaw d;
    d.noweOkna = ((glowny::ZezwoleniaListy >> 12) & 1) != 0;
    d.dekodowanie = oglowny && ((oglowny->ZEZW.load() >> 6) & 1) != 0;
    d.trustedEvents = velmo::CzyFunkcjaAktywna(87);
    d.analizaTras = oglowny && !oglowny->ConfigCfg.VuzIvivor_Adres.isEmpty();
    return d;
}

// Not a pure read: a map mode of 0 is replaced in the options object itself, and the two
// remembered settings are renewed. That is why the static defaults are not const; a mode chosen in
// them lasts for later calls.
TWartosciOpcjiZaaw TOpcjeZaawansowaneLogika::Pokaz()
{
    TWartosciOpcjiZaaw w;
    // without the global state (pictures of the window) the defaults are shown
    static TRekOpcjeZaaw domyslne = [] {
        TRekOpcjeZaaw r;
        r.UstawDomyslne();
        return r;
    }();
    static const TConfigCfg domyslnyConfig;
    static const TConfig2Cfg domyslnyConfig2;
    TRekOpcjeZaaw &o = oglowny ? oglowny->OpcjeZaaw : domyslne;
    const TConfigCfg &c = oglowny ? oglowny->ConfigCfg : domyslnyConfig;
    const TConfig2Cfg &c2 = oglowny ? oglowny->Config2Cfg : domyslnyConfig2;

    // Mapa_Google is asked first and wins when VuzIvivor_HTTP is set too. Modes 3 and 2 get the
    // local map server's address, mode 1 the one from the configuration.
    if (o.TrybMapyWektorowej() == 0) {
        // not chosen yet: from the installation's config.cfg, stored at once
        if (c.Mapa_Google) {
            o.setTrybMapyWektorowej(3);
            o.setAdresVuzIvivor(QString::fromLatin1(kLokalnyAdresSerweraMap));
        } else if (c.VuzIvivor_HTTP) {
            o.setTrybMapyWektorowej(2);
            o.setAdresVuzIvivor(QString::fromLatin1(kLokalnyAdresSerweraMap));
        } else {
            o.setTrybMapyWektorowej(1);
            o.setAdresVuzIvivor(c.VuzIvivor_Adres);
        }
    }
    // Remembered after the choice above, so that moving from 0 to, say, 1 is not reported by
    // Zatwierdz as a change of mode.
    m_tryb = o.TrybMapyWektorowej();
    m_brakMapyEuro = o.BrakMapyEuro();

    w.cbTPlusON = o.TPlusON();
    // The option is stored as its negation; Zatwierdz turns it back the same way.
    w.cbDekodujAdresy = !o.NieDekodujAdresow();
    w.rbAdrMC = o.AdrMC();
    w.cbFastAdr = o.FastAdr();
    w.OknoMapyZew = o.OknoMapyZew();
    w.PlikMapyZew = o.PlikMapyZew();
    w.cbAutouruchPodglWew = o.AutouruchPodglWew();
    w.cbAutouruchPodglZew = o.AutouruchPodglZew();
    w.cbAutouruchPodglStanu = o.AutouruchPodglStanu();
    w.rbTrasyZew = o.TrasyZew();
    w.rbGuzikiMapy_Zew = o.GuzikiMapyZew();
    w.eWielpozMin = tekst(o.WielpozMin());
    w.cbDystStac = o.DystOnStac();
    w.cbDystVMin = o.DystVMin();
    w.eDystVMin = tekst(o.DystVMinWartosc());
    w.TrybMapy = m_tryb;
    w.rbMWMCAdr = o.AdresVuzIvivor();
    w.rbMGSat = o.MGSat() == 1;
    w.tbMapa = PozycjaPasma(o.Mapa());
    w.cbMC2 = o.MC2();
    w.cbBrakMapyEuro = o.BrakMapyEuro();
    // A limit below 1 shows as an empty field, which Zatwierdz reads back as 0.
    w.eMaxKaf = o.MaxKaf() < 1 ? QString() : tekst(o.MaxKaf());
    w.rbEkspPDF1Poz = o.EkspPDF1Poz();
    w.tbEkspPDF1IloscInfo = o.EkspPDF1IloscInfo();
    w.cbEkspPDF1DrukTyt = o.EkspPDF1DrukTyt();
    w.cbEkspPDF1Monochrom = o.EkspPDF1Monochrom();
    w.rbEkspPDF2Poz = o.EkspPDF2Poz();
    w.tbEkspPDF2IloscInfo = o.EkspPDF2IloscInfo();
    w.cbEkspPDF2DrukTyt = o.EkspPDF2DrukTyt();
    w.eMarginesPoz = tekst(o.MarginesPoz());
    w.eMarginesPion = tekst(o.MarginesPion());
    w.cbEV_NiePrzeliczajOstatniejDoby = o.EV_NiePrzeliczajOstatniejDoby();
    w.cbBrakDniSwiat = o.BrakDniSwiat();
    w.Just = o.Just() >= 1 && o.Just() <= 3 ? o.Just() : 1;
    w.cbAutoPobierajNotatki = o.AutoPobierajNotatki();
    w.eAkcjaKM = tekst(o.AkcjaKM());
    w.cbObslWeAlarm = o.ObslWeAlarm();
    w.cbEM = o.EM();

    w.eGGTOut = tekst(c2.MapaGGTimeOut);
    w.cbTytulyBold = c2.TytulyBold;
    w.eHintWindowSek = tekst(c2.HintWindowSek);
    w.ePrzeglad = tekst(c2.Przeglad2);
    w.cbZnikGuz = c2.fZnikGuz;
    w.cbNadpiszTrustedEvents = c2.fNadpiszTrustedEvents;
    w.cbOnLineWTle = c2.cbOnLineWTle;
    w.cbKropka = c2.cbCSVKropka;
    w.cbGoogleNW = c2.cbGoogleNW;
    w.cbTrasaNW = c2.cbTrasaNW;
    w.cbStanFlotyNW = c2.cbStanFlotyNW;
    w.cbKorytarzeNW = c2.cbKorytarzeNW;
    w.cbAutoImp_Kierowcy = c2.cbAutoImp_Kierowcy;
    w.cbAutoImpKier_KasBrakSrv = c2.cbAutoImpKier_KasBrakSrv;
    w.cbAutoImp_Komponenty = c2.cbAutoImp_Komponenty;
    w.cbAutoImp_WejsciaWirt = c2.cbAutoImp_WejsciaWirt;
    w.cbAutoImp_Obszary = c2.cbAutoImp_Obszary;
    w.cbAutoImp_FakTank = c2.cbAutoImp_FakTank;
    w.cbAutoImp_Strefy = c2.cbAutoImp_Strefy;
    w.cbAutoImp_Korytarze = c2.cbAutoImp_Korytarze;
    w.cbAutoImp_OpisyPojazdow = c2.cbAutoImp_OpisyPojazdow;
    w.eWyborKierowcowTacho_MaxDniOld = tekst(c2.WyborKierowcowTacho_MaxDniOld);
    w.cbGoogleWQ = c2.cbGoogleWQ;
    w.cbAutoComplete = glowny::AutoUzupelnianie;
    w.Klucz = glowny::GoogleApiKey;

    // Options without the matching right are shown as off. When the values come back unchanged,
    // Zatwierdz stores them as off too, so a right gained later does not bring back the earlier
    // setting.
    const TDostepnoscOpcjiZaaw d = Dostepnosc();
    if (!d.dekodowanie)
        w.cbDekodujAdresy = false;
    if (!d.trustedEvents)
        w.cbNadpiszTrustedEvents = false;
    return w;
}

// Without the global state nothing is stored and the result keeps its initial values. Otherwise
// the order matters: all values are set, then applied and saved, and only then are the callbacks
// told, so they meet the new state.
TOpcjeZaawansowaneLogika::TWynik TOpcjeZaawansowaneLogika::Zatwierdz(const TWartosciOpcjiZaaw &w)
{
    TWynik r;
    if (!oglowny)
        return r;
    // The key has a file of its own, written only when the text differs from the current key.
    if (w.Klucz != glowny::GoogleApiKey) {
        glowny::GoogleApiKey = w.Klucz;
        r.zapisanoKlucz = zapiszKlucz(w.Klucz);
    }
    TRekOpcjeZaaw &o = oglowny->OpcjeZaaw;
    TConfig2Cfg &c2 = oglowny->Config2Cfg;

    o.setTPlusON(w.cbTPlusON);
    o.setNieDekodujAdresow(!w.cbDekodujAdresy);
    o.setAdrMC(w.rbAdrMC);
    o.setFastAdr(w.cbFastAdr);
    // Both names are cut to the record's capacity, counted in code page 1250 bytes.
    o.setOknoMapyZew(velmo::cutToCp1250Bytes(w.OknoMapyZew, TRekOpcjeZaaw::kPojemnoscOknoMapyZew));
    o.setPlikMapyZew(velmo::cutToCp1250Bytes(w.PlikMapyZew, TRekOpcjeZaaw::kPojemnoscPlikMapyZew));
    o.setAutouruchPodglWew(w.cbAutouruchPodglWew);
    o.setAutouruchPodglZew(w.cbAutouruchPodglZew);
    o.setAutouruchPodglStanu(w.cbAutouruchPodglStanu);
    o.setTrasyZew(w.rbTrasyZew);
    o.setGuzikiMapyZew(w.rbGuzikiMapy_Zew);
    // An unreadable number becomes the fixed default, here 30, and not the value stored before.
    o.setWielpozMin(liczba(w.eWielpozMin, 30));
    o.setDystOnStac(w.cbDystStac);
    o.setDystVMin(w.cbDystVMin);
    o.setDystVMinWartosc(liczba(w.eDystVMin, 0));
    // A mode outside 1 to 3 becomes 1, so 0, which Pokaz takes as not chosen, is never written
    // from here.
    o.setTrybMapyWektorowej(
            static_cast<std::uint8_t>(w.TrybMapy >= 1 && w.TrybMapy <= 3 ? w.TrybMapy : 1));
    o.setAdresVuzIvivor(velmo::cutToCp1250Bytes(w.rbMWMCAdr, 255));
    o.setMGSat(w.rbMGSat ? 1 : 0);
    o.setMapa(ProcentPasma(w.tbMapa));
    o.setMC2(w.cbMC2);
    o.setBrakMapyEuro(w.cbBrakMapyEuro);
    o.setMaxKaf(liczba(w.eMaxKaf, 0));
    o.setEkspPDF1Poz(w.rbEkspPDF1Poz);
    o.setEkspPDF1IloscInfo(w.tbEkspPDF1IloscInfo);
    o.setEkspPDF1DrukTyt(w.cbEkspPDF1DrukTyt);
    o.setEkspPDF1Monochrom(w.cbEkspPDF1Monochrom);
    o.setEkspPDF2Poz(w.rbEkspPDF2Poz);
    o.setEkspPDF2IloscInfo(w.tbEkspPDF2IloscInfo);
    o.setEkspPDF2DrukTyt(w.cbEkspPDF2DrukTyt);
    o.setMarginesPoz(liczba(w.eMarginesPoz, 1));
    o.setMarginesPion(liczba(w.eMarginesPion, 1));
    o.setEV_NiePrzeliczajOstatniejDoby(w.cbEV_NiePrzeliczajOstatniejDoby);
    o.setBrakDniSwiat(w.cbBrakDniSwiat);
    o.setJust(w.Just == 2 || w.Just == 3 ? w.Just : 1);
    o.setAutoPobierajNotatki(w.cbAutoPobierajNotatki);
    o.setAkcjaKM(liczba(w.eAkcjaKM, 100));
    o.setObslWeAlarm(w.cbObslWeAlarm);
    o.setEM(w.cbEM);

    c2.MapaGGTimeOut = liczba(w.eGGTOut, 5);
    c2.TytulyBold = w.cbTytulyBold;
    c2.HintWindowSek = liczba(w.eHintWindowSek, 3);
    c2.Przeglad2 = liczba(w.ePrzeglad, 20);
    c2.fZnikGuz = w.cbZnikGuz;
    c2.fNadpiszTrustedEvents = w.cbNadpiszTrustedEvents;
    c2.cbOnLineWTle = w.cbOnLineWTle;
    c2.cbCSVKropka = w.cbKropka;
    c2.cbGoogleNW = w.cbGoogleNW;
    c2.cbTrasaNW = w.cbTrasaNW;
    c2.cbStanFlotyNW = w.cbStanFlotyNW;
    c2.cbKorytarzeNW = w.cbKorytarzeNW;
    c2.cbAutoImp_Kierowcy = w.cbAutoImp_Kierowcy;
    c2.cbAutoImpKier_KasBrakSrv = w.cbAutoImpKier_KasBrakSrv;
    c2.cbAutoImp_Komponenty = w.cbAutoImp_Komponenty;
    c2.cbAutoImp_WejsciaWirt = w.cbAutoImp_WejsciaWirt;
    c2.cbAutoImp_Obszary = w.cbAutoImp_Obszary;
    c2.cbAutoImp_FakTank = w.cbAutoImp_FakTank;
    c2.cbAutoImp_Strefy = w.cbAutoImp_Strefy;
    c2.cbAutoImp_Korytarze = w.cbAutoImp_Korytarze;
    c2.cbAutoImp_OpisyPojazdow = w.cbAutoImp_OpisyPojazdow;
    c2.WyborKierowcowTacho_MaxDniOld = liczba(w.eWyborKierowcowTacho_MaxDniOld, 90);
    c2.cbGoogleWQ = w.cbGoogleWQ;
    // "AutoComplete" never outlives the window: it is saved as off
    glowny::AutoUzupelnianie = false;

    // The second save runs whatever the first one returned, and each result is reported
    // separately.
    oglowny->ZastosujOpcjeZaaw();
    r.zapisanoOpcje = oglowny->ZapiszOpcjeZaaw();
    r.zapisanoConfig2 = oglowny->ZapiszConfig2();

    // m_tryb is not updated here: until Pokaz runs again, another confirmation is compared with
    // the same old mode.
    if (o.TrybMapyWektorowej() != m_tryb) {
        r.zmianaTrybu = true;
        if (m_uslugi.zmianaTrybuMapy)
            m_uslugi.zmianaTrybuMapy(o.TrybMapyWektorowej());
    }
    if (m_uslugi.powiadomOkna)
        m_uslugi.powiadomOkna();
    // This is the only setting that ends the program. Both files have been written by now, so the
    // next start reads the new value.
    if (o.BrakMapyEuro() != m_brakMapyEuro) {
        r.restart = true;
        Robocze::Komunikat(QStringLiteral("Wprowadzone opcje wymagają restartu aplikacji.\n"
                                          "Aplikacja zostanie zamknięta"),
                           QStringLiteral("Uwaga"));
        zakoncz();
    }
    return r;
}

// A given callback takes the place of the normal end; without one the start-up sequence is asked
// to terminate with code 0, and if there is none, nothing happens.
void TOpcjeZaawansowaneLogika::zakoncz()
{
    if (m_uslugi.zakoncz) {
        m_uslugi.zakoncz();
        return;
    }
    if (velmo::StartupSequence *s = velmo::StartupSequence::instance())
        s->requestTerminate(0);
}

// With the file gone, OGlowneVL::OstatniaAktualizacja returns an empty name, so the last update is
// forgotten.
void TOpcjeZaawansowaneLogika::SprawdzAktualizacje()
{
    QFile::remove(velmo::programPath(QStringLiteral("lastupd.cfg")));
}

// Nothing here reloads the tables into the running program, hence the message and the end of the
// program after the copying.
void TOpcjeZaawansowaneLogika::PrzypiszStareDane()
{
    const QString cel = folderTabel();
    for (const char *plik : kStareDane)
        Robocze::KopiujPlik(velmo::programPath(QString::fromLatin1(plik)),
                            cel + QString::fromLatin1(plik));
    Robocze::Komunikat(
            QStringLiteral("Dane zostały przypisane. Proszę ponownie uruchomić aplikację"),
            QStringLiteral("Uwaga"));
    zakoncz();
}

// One file of the list is enough to make it not a first start. "pytanie.pyt" is the marker left by
// CzyPrzypisacStareDane, so even with no table stored yet the answer is true only until that
// marker exists.
bool TOpcjeZaawansowaneLogika::CzyPierwszyStart()
{
    const QString f = folderTabel();
    for (const char *plik :
         {"pytanie.pyt", "SygnalyPoj.xml", "danetras.xml", "Kierowcy.xml", "Kierowcy.bin",
          "Obszary.xml", "OkresyZ.xml", "FakTank.xml", "StrefyPobytu.xml", "Pojazdy.xml"})
        if (QFile::exists(f + QString::fromLatin1(plik)))
            return false;
    return true;
}

bool TOpcjeZaawansowaneLogika::CzySaStareDane()
{
    for (const char *plik : kStareDane)
        if (QFile::exists(velmo::programPath(QString::fromLatin1(plik))))
            return true;
    return false;
}

// Every path returns false; what lasts is the marker file, which makes the next CzyPierwszyStart
// return false.
bool TOpcjeZaawansowaneLogika::CzyPrzypisacStareDane()
{
    // Leaves before the marker is created, so a run in this mode does not use up the first start.
    if (oglowny && oglowny->TrybAutoRaporty)
        return false;
    if (!CzyPierwszyStart())
        return false;
    // Opening for writing creates the empty file; its existence is all that counts, so nothing is
    // written into it.
    QFile marker(folderTabel() + QStringLiteral("pytanie.pyt"));
    if (!marker.open(QIODevice::WriteOnly))
        return false;
    marker.close();
    // the old data are looked for, and never copied from here: the user decides in the window
    (void)CzySaStareDane();
    return false;
}
