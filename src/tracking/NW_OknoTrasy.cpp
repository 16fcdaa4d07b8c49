// The web-map tracking window's hand-overs to other windows: the vehicle popup's reports, note,
// terminal and SMS panels, points and routes drawn on the page sent to a vehicle's in-cab
// terminal (a route file for its navigation, or a point or route block in the message), new
// corridors from page routes, and page routes made into transport orders.
#include "tracking/NW_OknoSledzenia.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "platform/ProgramFolder.h"

#include <QDateTime>
#include <QDir>

#include <cmath>

namespace velmo::sledzenie {

namespace {

// This message is shown in WyslijPunkt and WyslijTraseBlok when FLastClickedVehicle is -1, and in
// GetRoute also when the clicked id has no record.
const QString kNieWybrano = QStringLiteral("Nie wybrano pojazdu");
const QString kBrakUprawnienRQ = QStringLiteral("Nie można otworzyć okna komunikacji. Brak uprawnień.");
const QString kBrakNawigacji = QStringLiteral("Nie można pobrać informacji o nawigacji pojazdu");
const QString kBrakKomunikatora = QStringLiteral("Pojazd nie ma przypisanego komunikatora");
const QString kNiezgodnySzablon = QStringLiteral(
        "Wybrany szablon jest niezgodny z nawigacją pojazdu. Wybierz inny pojazd lub zmień szablon.");
// The question dolacz asks before it replaces an attachment the message already has.
const QString kZastapic = QStringLiteral("Do wiadomości jest już dołączona trasa. Czy zastąpić ją nową?");

// An address can be any text of the page; the file name keeps what a name can hold, and stays
// short enough for every file system together with the folder.
constexpr int kDlugoscAdresuWNazwie = 100;

// Null means either that no hook is set or that the hook gave no panel, so callers have a single
// pointer to test before use.
IPanelKomunikacjiRQ *panelRQ(const THakiOkienNW &okna)
{
    return okna.panelKomunikacjiRQ ? okna.panelKomunikacjiRQ() : nullptr;
}

// The route file as the message's only attachment, for the vehicle of this SN: at once while the
// message has none, else only when the user agrees to replace the one it has. True when attached.
bool dolacz(IPanelKomunikacjiRQ &panel, std::int32_t sn, const QString &plik,
            const std::function<bool(const QString &)> &zapytaj)
{
    // The count is tested first, so a message without attachments raises no question. A refusal
    // returns before anything is changed, and the old attachment stays with its vehicle. The
    // asking function comes from the caller; Robocze::Potwierdz is used only when none is set.
    if (panel.LiczbaZalacznikow() != 0 && !(zapytaj ? zapytaj(kZastapic) : Robocze::Potwierdz(kZastapic)))
        return false;
    // Clearing has to come before DodajZalacznik, since the new file must end up as the only
    // attachment.
    panel.WyczyscZalaczniki();
    panel.WybierzPojazd(sn);
    panel.DodajZalacznik(plik);
    return true;
}

// The vehicle profile of a PTV request: the chosen template's, "car" without a template.
GeometriaTrasy::Profil profilSzablonu(const QString &szablon, const QString &profil)
{
    // No template and a template without a profile are different cases: the first gives no value
    // at all, the second gives "car".
    if (szablon.isEmpty())
        return std::nullopt;
    return profil.isEmpty() ? QStringLiteral("car") : profil;
}

// Reads a text of points into a vector. Empty or blank text never reaches the parser and gives an
// empty vector, which callers take as no points.
std::vector<TPunktXY> punktyPar(const QByteArray &tekst)
{
    std::vector<TPunktXY> w;
    if (!tekst.trimmed().isEmpty())
        GeometriaTrasy::TekstNaPunkty(QString::fromLatin1(tekst), w);
    return w;
}

} // namespace

// Callers append the file name directly to this path, so the slash at its end has to stay.
QString TNW_OknoSledzeniaLogika::FolderTemp()
{
    return velmo::programPath(QStringLiteral("temp/"));
}

// Builds the path from the address alone, so the same address and extension give the same file
// again. The address is cut first and then cleaned one character for one, which keeps the length
// within the limit. For example "Długa 5/7" with "bcr" ends in "punkt_Długa 5_7.bcr".
QString TNW_OknoSledzeniaLogika::PlikPunktu(const QString &adres, const QString &rozszerzenie)
{
    QString nazwa = adres.left(kDlugoscAdresuWNazwie);
    // Control characters (below 32, and 127) and the characters Windows forbids in names become
    // underscores. Slashes matter most, because they would otherwise turn part of the address into
    // a folder.
    for (QChar &c : nazwa)
        if (c.unicode() < 32 || c.unicode() == 127 || QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'_';
    return FolderTemp() + QStringLiteral("punkt_") + nazwa + u'.' + rozszerzenie;
}

// --- the vehicle popup -------------------------------------------------------------------------

bool TNW_OknoSledzeniaLogika::PolecenieDostepne(PoleceniePojazdu p) const
{
    using P = PoleceniePojazdu;
    // Tells only whether a window for the command is connected. User rights are not tested here:
    // KomunikacjaRQ and SMSPojazdu test them when the command runs, and tell the user. A report
    // needs just one of its two windows.
    switch (p) {
    case P::Raport:
    case P::Raport24h:
    case P::RaportDzis: return bool(m_uslugi.okna.animacjaTrasy) || bool(m_uslugi.okna.mapaGlowna);
    case P::Notatka: return bool(m_uslugi.notatkaPojazdu);
    case P::KomunikacjaRQ: return bool(m_uslugi.okna.panelKomunikacjiRQ);
    case P::SMS: return bool(m_uslugi.panelSMS);
    }
    return false;
}

// Runs a popup command for the vehicle the menu was opened on, by handing its id to the matching
// method below.
void TNW_OknoSledzeniaLogika::WykonajPolecenie(PoleceniePojazdu p)
{
    using P = PoleceniePojazdu;
    // The id is copied once, so the command keeps to its vehicle even if FMenuVehicle changes
    // while an opened window handles events.
    const std::int32_t id = FMenuVehicle;
    switch (p) {
    case P::Raport: RaportPojazdu(id, kRaport); return;
    case P::Raport24h: RaportPojazdu(id, kRaport24h); return;
    case P::RaportDzis: RaportPojazdu(id, kRaportDzis); return;
    case P::Notatka: NotatkaPojazdu(id); return;
    case P::KomunikacjaRQ: KomunikacjaRQ(id); return;
    case P::SMS: SMSPojazdu(id); return;
    }
}

// Works out the period for the kind of report, then picks the window that shows it. For kRaport
// the period stays empty and the window gets no range. Exceptions end here and go to blad, so none
// reaches the caller.
void TNW_OknoSledzeniaLogika::RaportPojazdu(std::int32_t id, int rodzaj)
{
    if (id <= 0)
        return;
    try {
        std::optional<TOkresRaportu> okres;
        if (rodzaj == kRaport24h || rodzaj == kRaportDzis) {
            const TDateTime teraz = m_uslugi.teraz();
            TOkresRaportu o;
            o.Do = teraz;
            if (rodzaj == kRaportDzis) {
                // A TDateTime counts days, with the time of day as its fraction, so the floor is
                // today's midnight.
                o.Od = std::floor(teraz);
            } else {
                // from the whole hour of the moment 24 hours ago
                const TDateTime przed = teraz - 1.0;
                // The fraction is turned into hours, cut to a whole hour and turned back. For
                // 14:24 it is 0.6, which gives 14.4 hours, then 14, so the report starts at 14:00
                // yesterday and spans 24 hours 24 minutes. The 1e-9 keeps an exact hour that is
                // computed as 13.9999999999 from dropping to 13.
                o.Od = std::floor(przed) + std::floor((przed - std::floor(przed)) * 24.0 + 1e-9) / 24.0;
            }
            okres = o;
        }
        // Both settings must be on, and a setting without a hook counts as off.
        const bool animacja = (m_uslugi.noweOkna && m_uslugi.noweOkna())
                              && (m_uslugi.trasaNW && m_uslugi.trasaNW());
        // With the settings on but no animation window connected, the main map takes the report
        // instead.
        if (animacja && m_uslugi.okna.animacjaTrasy)
            m_uslugi.okna.animacjaTrasy(id, okres);
        else if (m_uslugi.okna.mapaGlowna)
            m_uslugi.okna.mapaGlowna(id, okres);
        else
            blad(QStringLiteral("a43"), QStringLiteral("brak okna raportu"));
    } catch (const std::exception &e) {
        blad(QStringLiteral("a43"), QString::fromLocal8Bit(e.what()));
    }
}

// Opens the note editor for the vehicle's SN, not its id. The record pointer is used only up to
// that call, because the list may change while the editor is open.
void TNW_OknoSledzeniaLogika::NotatkaPojazdu(std::int32_t id)
{
    TRekPodgladuPojazdu *p = FVehicles.Pojazd(id);
    if (!p)
        return;
    if (!m_uslugi.notatkaPojazdu) {
        blad(QStringLiteral("a44"), QStringLiteral("brak okna notatki pojazdu"));
        return;
    }
    m_uslugi.notatkaPojazdu(p->SN);
    // the editor ran the event loop: the record is found again, its note read at the next refresh
    if (TRekPodgladuPojazdu *r = FVehicles.Pojazd(id))
        r->CzasNotatki = 0;
}

// Opens the communication panel on the vehicle. The right is tested before the SN, so a user
// without it gets the message for a vehicle without an SN too.
void TNW_OknoSledzeniaLogika::KomunikacjaRQ(std::int32_t id)
{
    const TRekPodgladuPojazdu *p = FVehicles.Pojazd(id);
    if (!p)
        return;
    if (!m_uslugi.funkcja(85)) {
        m_uslugi.komunikat(kBrakUprawnienRQ, QString());
        return;
    }
    // Without a positive SN there is nothing to select in the panel, so the command ends without a
    // message.
    if (p->SN <= 0)
        return;
    IPanelKomunikacjiRQ *panel = panelRQ(m_uslugi.okna);
    if (!panel) {
        blad(QStringLiteral("a44"), QStringLiteral("brak panelu komunikacji"));
        return;
    }
    panel->Pokaz();
    panel->WybierzPojazd(p->SN);
}

void TNW_OknoSledzeniaLogika::SMSPojazdu(std::int32_t id)
{
    const TRekPodgladuPojazdu *p = FVehicles.Pojazd(id);
    if (!p)
        return;
    // SMS has its own right, 84; the terminal panel and the sending of points and routes depend on
    // 85.
    if (!m_uslugi.funkcja(84)) {
        m_uslugi.komunikat(QStringLiteral("Nie można otworzyć okna SMS. Brak uprawnień."), QString());
        return;
    }
    if (!m_uslugi.panelSMS) {
        blad(QStringLiteral("a44"), QStringLiteral("brak panelu SMS"));
        return;
    }
    m_uslugi.panelSMS(p->SN);
}

// --- the in-cab terminal -----------------------------------------------------------------------

std::int32_t TNW_OknoSledzeniaLogika::RodzajNawigacji(std::int32_t id)
{
    // Gives the kind of navigation that decides how a point or route is sent: 1 is a "ptv" file, 2
    // a "sygic" file, 0 a block in the message, -1 no communicator, -2 not known. A vehicle that
    // is not among the active ones gives -2.
    const int i = FVehicles.IndeksAktywnego(id);
    if (i < 0)
        return -2;
    // The reference points into the row's state, so the answer is kept there and the service is
    // asked once per row. Only -2 leads to another question, so a failed reading is tried again at
    // the next call.
    std::int32_t &r = FVehicles.StanWiersza(i).Nawigacja;
    if (r == -2 && m_uslugi.rodzajNawigacji)
        r = m_uslugi.rodzajNawigacji(id);
    return r;
}

// Sends a point to the terminal of the last clicked vehicle. The checks run first, then the
// address is settled, and the kind of navigation decides between an attached file and a point
// block in the message.
void TNW_OknoSledzeniaLogika::WyslijPunkt(const QString &adresStrony, float szer, float dl)
{
    try {
        if (FLastClickedVehicle == -1) {
            m_uslugi.komunikat(kNieWybrano, QStringLiteral("Informacja"));
            return;
        }
        const TRekPodgladuPojazdu *p = FVehicles.Pojazd(FLastClickedVehicle);
        if (!p || !m_uslugi.funkcja(85) || p->SN <= 0)
            return;
        // The SN is copied here, so the later steps do not depend on the record pointer after
        // calls to services and the panel.
        const std::int32_t sn = p->SN;
        const std::int32_t rodzaj = RodzajNawigacji(FLastClickedVehicle);
        if (rodzaj == -2) {
            m_uslugi.komunikat(kBrakNawigacji, QString());
            return;
        }
        if (rodzaj == -1) {
            m_uslugi.komunikat(kBrakKomunikatora, QString());
            return;
        }
        IPanelKomunikacjiRQ *panel = panelRQ(m_uslugi.okna);
        if (!panel) {
            blad(QStringLiteral("a69"), QStringLiteral("brak panelu komunikacji"));
            return;
        }
        // the page knows no addresses: the local geocoding store's, else the coordinates
        QString adres = adresStrony.trimmed();
        // The store is asked only when the page gave no address. If it has none either, the
        // coordinates are used, so the file name, text and title below always have something to
        // show.
        if (adres.isEmpty() && m_uslugi.adresPunktu)
            adres = m_uslugi.adresPunktu(szer, dl).trimmed();
        if (adres.isEmpty())
            adres = nw::Fmt(u"%.6f, %.6f", {double(szer), double(dl)});
        panel->Pokaz();
        panel->WybierzPojazd(sn);
        if (rodzaj == 1 || rodzaj == 2) {
            const QString nawigacja = rodzaj == 1 ? QStringLiteral("ptv") : QStringLiteral("sygic");
            // An empty FPtvNav fits either navigation; only a template made for the other one
            // stops the sending. The panel is already open by then, with the vehicle selected.
            if (!FPtvNav.isEmpty() && FPtvNav != nawigacja) {
                m_uslugi.komunikat(kNiezgodnySzablon, QString());
                return;
            }
            const QString plik = PlikPunktu(adres, rodzaj == 1 ? QStringLiteral("bcr") : QStringLiteral("sgc"));
            // The file texts take dl before szer, while adresPunktu and WstawPunkt take szer
            // first. Both are floats, so the compiler would not notice a swap.
            const QString tresc = rodzaj == 1
                    ? GeometriaTrasy::TekstCeluPTV(adres, profilSzablonu(FPtvTemplateName, FPtvProfile), dl, szer)
                    : GeometriaTrasy::TekstCeluSygic(dl, szer);
            // The folder may not exist yet, and mkpath also succeeds when it does.
            QDir().mkpath(FolderTemp());
            QString powod;
            // The text is converted to code page 1250 before it is written. On failure blad gets
            // the path with the reason, the user only the path, and nothing is attached.
            if (!Robocze::ZapiszPlikCaly(plik, velmo::toCp1250(tresc), &powod)) {
                blad(QStringLiteral("a69"), plik + QStringLiteral(": ") + powod);
                m_uslugi.komunikat(QStringLiteral("Nie można zapisać pliku ") + plik, QString());
                return;
            }
            // If the user keeps the old attachment, the text that belongs to it is kept too.
            if (dolacz(*panel, sn, plik, m_uslugi.zapytaj))
                panel->UstawTekst(adres);
        } else {
            // Without file navigation the point goes into the message itself, and no file is
            // written.
            panel->WstawPunkt(szer, dl);
        }
        panel->UstawTytul(QStringLiteral("Punkt: ") + adres);
    } catch (const std::exception &e) {
        blad(QStringLiteral("a69"), QString::fromLocal8Bit(e.what()));
    }
}

// Puts a route into the message as a block, for a terminal without file navigation. It repeats the
// vehicle and rights checks itself, so it does not rely on its caller for them.
void TNW_OknoSledzeniaLogika::WyslijTraseBlok(const std::vector<TPunktXY> &trasa,
                                              const std::vector<TPunktXY> &posrednie,
                                              const QString &tytul)
{
    try {
        if (FLastClickedVehicle == -1) {
            m_uslugi.komunikat(kNieWybrano, QStringLiteral("Informacja"));
            return;
        }
        const TRekPodgladuPojazdu *p = FVehicles.Pojazd(FLastClickedVehicle);
        if (!p)
            return;
        if (!m_uslugi.funkcja(85)) {
            m_uslugi.komunikat(kBrakUprawnienRQ, QString());
            return;
        }
        // The empty route must be stopped here, because front() and back() below are undefined on
        // an empty vector.
        if (p->SN <= 0 || trasa.empty())
            return;
        IPanelKomunikacjiRQ *panel = panelRQ(m_uslugi.okna);
        if (!panel) {
            blad(QStringLiteral("a48"), QStringLiteral("brak panelu komunikacji"));
            return;
        }
        panel->Pokaz();
        panel->WybierzPojazd(p->SN);
        // The first and last points of the line serve as start and end; the waypoints are passed
        // separately and may be empty.
        panel->WstawTrase(trasa.front(), trasa.back(), trasa, posrednie);
        panel->UstawTytul(tytul);
    } catch (const std::exception &e) {
        blad(QStringLiteral("a48"), QString::fromLocal8Bit(e.what()));
    }
}

// Takes a route drawn on the page, as route text, waypoint text and title. Target 1 makes a
// corridor of it, target 2 sends it to the clicked vehicle, and any other target does nothing.
void TNW_OknoSledzeniaLogika::GetRoute(const QByteArray &trasaDane, const QByteArray &punktyDane,
                                       int target, const QByteArray &tytulDane)
{
    // the bridge gives a text without "@" as the points part: that is a route without waypoints
    QByteArray trasaTekst = trasaDane, punktyTekst = punktyDane;
    if (trasaTekst.trimmed().isEmpty()) {
        // The text is moved rather than copied: left in punktyTekst, it would be read a second
        // time as waypoints.
        trasaTekst = punktyTekst;
        punktyTekst.clear();
    }
    const QString tytul = velmo::fromCp1250(tytulDane);
    std::vector<GeometriaTrasy::TPunktTrasy> trasa;
    if (!trasaTekst.trimmed().isEmpty())
        GeometriaTrasy::TekstNaPunktyZNumerem(QString::fromLatin1(trasaTekst), trasa);
    const std::vector<TPunktXY> posrednie = punktyPar(punktyTekst);

    if (target == 1) {
        try {
            if (!m_uslugi.funkcja(64)) {
                m_uslugi.komunikat(QStringLiteral("Nie można otworzyć okna edycji korytarzy. Brak uprawnień."),
                                   QString());
                return;
            }
            TNowyKorytarz k;
            k.Tytul = tytul;
            // Fills both the corridor's line and the starts of its sections from the numbered
            // route points.
            GeometriaTrasy::WyznaczPunktyMagnetyczne(trasa, k.Trasa, k.PoczatkiOdcinkow);
            // The first waypoint becomes the start, the last the end, and those between stay
            // waypoints: of A, B, C, D the start is A, the end D, and B and C remain. A single
            // point is both start and end. With none, the start and end keep their initial values.
            if (!posrednie.empty()) {
                k.Start = posrednie.front();
                k.Koniec = posrednie.back();
                for (std::size_t i = 1; i + 1 < posrednie.size(); ++i)
                    k.Posrednie.push_back(posrednie[i]);
            }
            // The new window is used only when the setting is on and its hook is set; otherwise
            // the older editor gets the same corridor.
            const bool nowe = m_uslugi.noweOkna && m_uslugi.noweOkna() && m_uslugi.okna.korytarzNW;
            bool zapisany = false;
            if (nowe)
                zapisany = m_uslugi.okna.korytarzNW(k);
            else if (m_uslugi.korytarzED)
                zapisany = m_uslugi.korytarzED(k);
            else {
                blad(QStringLiteral("a46"), QStringLiteral("brak okna edycji korytarzy"));
                return;
            }
            // A corridor that was not saved changes nothing, so neither the listeners nor the map
            // are refreshed.
            if (!zapisany)
                return;
            if (m_uslugi.korytarzeZmienione)
                m_uslugi.korytarzeZmienione();
            // The map gets the corridors again only while it is set to show them.
            if (Wyswietlanie.Mapa.Korytarze)
                WyslijKorytarze();
        } catch (const std::exception &e) {
            blad(QStringLiteral("a46"), QString::fromLocal8Bit(e.what()));
        }
        return;
    }
    if (target != 2)
        return;
    try {
        // Unlike WyslijPunkt, this branch also shows the message when a vehicle was clicked but
        // its record is gone.
        const TRekPodgladuPojazdu *p = FVehicles.Pojazd(FLastClickedVehicle);
        if (!p) {
            m_uslugi.komunikat(kNieWybrano, QString());
            return;
        }
        if (!m_uslugi.funkcja(85)) {
            m_uslugi.komunikat(kBrakUprawnienRQ, QString());
            return;
        }
        if (p->SN <= 0)
            return;
        const std::int32_t sn = p->SN;
        const std::int32_t rodzaj = RodzajNawigacji(FLastClickedVehicle);
        if (rodzaj == -2) {
            m_uslugi.komunikat(kBrakNawigacji, QString());
            return;
        }
        if (rodzaj == -1) {
            m_uslugi.komunikat(kBrakKomunikatora, QString());
            return;
        }
        if (rodzaj == 0) {
            // The block needs plain points, so the route text is read again with the other parser
            // instead of using the numbered points in trasa.
            WyslijTraseBlok(punktyPar(trasaTekst), posrednie, tytul);
            return;
        }
        const QString nawigacja = rodzaj == 1 ? QStringLiteral("ptv") : QStringLiteral("sygic");
        // Tested before the panel is fetched or a file written, so a template that does not fit
        // leaves nothing behind.
        if (!FPtvNav.isEmpty() && FPtvNav != nawigacja) {
            m_uslugi.komunikat(kNiezgodnySzablon, QString());
            return;
        }
        IPanelKomunikacjiRQ *panel = panelRQ(m_uslugi.okna);
        if (!panel) {
            blad(QStringLiteral("a47"), QStringLiteral("brak panelu komunikacji"));
            return;
        }
        // The stamp goes down to seconds, so routes sent in different seconds get separate files.
        const QString znacznik = velmo::toQDateTime(m_uslugi.teraz()).toString(QStringLiteral("yyMMddHHmmss"));
        const QString plik = FolderTemp() + QStringLiteral("trasa-") + znacznik
                             + (rodzaj == 1 ? QStringLiteral(".bcr") : QStringLiteral(".sgc"));
        QDir().mkpath(FolderTemp());
        QString powod;
        // The "ptv" file also carries the title and the vehicle profile; the "sygic" one gets only
        // the route and waypoints.
        const bool zapisany
                = rodzaj == 1
                          ? GeometriaTrasy::ZapiszZadanieTrasy(
                                    plik, tytul, trasa, posrednie, true,
                                    profilSzablonu(FPtvTemplateName, FPtvProfile),
                                    &powod)
                          : GeometriaTrasy::ZapiszZadanieTrasySygic(plik, trasa, posrednie, true, &powod);
        if (!zapisany) {
            blad(QStringLiteral("a47"), plik + QStringLiteral(": ") + powod);
            m_uslugi.komunikat(QStringLiteral("Nie można zapisać pliku ") + plik, QString());
            return;
        }
        // Title and text change only together with the attachment. The panel is shown in either
        // case, so after a refusal the user sees the message that was kept.
        if (dolacz(*panel, sn, plik, m_uslugi.zapytaj)) {
            panel->UstawTytul(QStringLiteral("Trasa: ") + tytul);
            panel->UstawTekst(tytul);
        }
        panel->Pokaz();
    } catch (const std::exception &e) {
        blad(QStringLiteral("a47"), QString::fromLocal8Bit(e.what()));
    }
}

// --- orders ------------------------------------------------------------------------------------

namespace {

// The vehicle of an order: the first of the clicked, the page menu's and the grid menu's vehicle
// that is above 0, else none (0).
std::int32_t pojazdZlecenia(std::int32_t a, std::int32_t b, std::int32_t c)
{
    // For example, with -1 for nothing clicked, 0 from the page menu and 17 from the grid menu,
    // the order gets vehicle 17.
    for (std::int32_t id : {a, b, c})
        if (id > 0)
            return id;
    return 0;
}

} // namespace

// Makes a transport order from a page route. An open editor is reused after putting its order
// aside, otherwise a new one is made and started afresh; either way the route is handed over
// before the window is shown.
void TNW_OknoSledzeniaLogika::NoweZlecenie(const QByteArray &trasa, const QByteArray &tekst,
                                           int dystans, int czas, float szer, float dl)
{
    try {
        const std::int32_t pojazd = pojazdZlecenia(FLastClickedVehicle, FMenuVehicle, FGridMenuVehicle);
        // If the vehicle has no record, the order still gets its id, with 0 as the driver.
        const TRekPodgladuPojazdu *p = pojazd > 0 ? FVehicles.Pojazd(pojazd) : nullptr;
        const std::int32_t kierowca = p ? p->Kierowca1 : 0;
        IEdytorZlecenia *e = m_uslugi.okna.edytorZlecenia ? m_uslugi.okna.edytorZlecenia() : nullptr;
        if (e) {
            e->OdlozIWyczysc();
        } else {
            e = m_uslugi.okna.nowyEdytorZlecenia ? m_uslugi.okna.nowyEdytorZlecenia() : nullptr;
            if (!e) {
                blad(QStringLiteral("a71"), QStringLiteral("brak okna edycji zlecenia"));
                return;
            }
            e->ZacznijOdNowego();
        }
        e->NoweZlecenieZTrasy(trasa, tekst, dystans, czas, kierowca, pojazd, szer, dl);
        e->Pokaz();
    } catch (const std::exception &ex) {
        blad(QStringLiteral("a71"), QString::fromLocal8Bit(ex.what()));
    }
}

// Like NoweZlecenie, but the route belongs to a map kind, so an open editor is reused only when
// its kind equals FMapKind.
void TNW_OknoSledzeniaLogika::TrasaZlecenia(const QByteArray &punkty, const QByteArray &etapy,
                                            int czas, int dystans)
{
    try {
        const std::int32_t pojazd = pojazdZlecenia(FLastClickedVehicle, FMenuVehicle, FGridMenuVehicle);
        const TRekPodgladuPojazdu *p = pojazd > 0 ? FVehicles.Pojazd(pojazd) : nullptr;
        const std::int32_t kierowca = p ? p->Kierowca1 : 0;
        // Shared by the two branches that need a new editor. It gives null when no hook is set or
        // the hook gives no editor.
        const auto nowy = [this]() -> IEdytorZlecenia * {
            IEdytorZlecenia *e = m_uslugi.okna.nowyEdytorZlecenia ? m_uslugi.okna.nowyEdytorZlecenia() : nullptr;
            if (e)
                e->ZacznijOdNowego();
            return e;
        };
        IEdytorZlecenia *e = m_uslugi.okna.edytorZlecenia ? m_uslugi.okna.edytorZlecenia() : nullptr;
        if (!e) {
            e = nowy();
        } else if (e->RodzajMapy() == FMapKind) {
            e->OdlozIWyczysc();
            e->PierwszaStrona();
        } else {
            // an editor of the other map kind cannot take this route: made anew
            if (m_uslugi.okna.zwolnijEdytorZlecenia)
                m_uslugi.okna.zwolnijEdytorZlecenia();
            // The old pointer must not be used after the release, so it is replaced at once, and
            // the null test below covers both ways of making an editor.
            e = nowy();
        }
        if (!e) {
            blad(QStringLiteral("a72"), QStringLiteral("brak okna edycji zlecenia"));
            return;
        }
        // The map kind and PTV settings are set before the route is handed over, so that the
        // editor already has them when it takes the route.
        e->UstawRodzajMapy(FMapKind);
        e->UstawSzablonPTV(FPtvTemplateName);
        e->UstawOptymalizacjePTV(FPtvOptimization);
        e->TrasaZlecenia(punkty, etapy, FPtvTemplateName, kierowca, pojazd, czas, dystans);
        e->Pokaz();
    } catch (const std::exception &ex) {
        blad(QStringLiteral("a72"), QString::fromLocal8Bit(ex.what()));
    }
}

} // namespace velmo::sledzenie

namespace velmo::sledzenie {

// One shared set of hooks, created at the first call and living until the program ends. It is
// returned by reference, so a hook set through it is seen by every later caller. Only its creation
// is guarded between threads, not later changes.
THakiOkienNW &hakiOkienNW()
{
    static THakiOkienNW h;
    return h;
}

} // namespace velmo::sledzenie
