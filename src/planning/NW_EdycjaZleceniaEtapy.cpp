/*
 * Carries out the edits of an order's stages: events from the controls come in as method calls,
 * change the editor's current stage, and go back out through the callbacks in widok. BiezacyEtap
 * decides which stage the handlers write to, and Fokus which row and map marker they mean, so both
 * have to follow the list. While PokazEtap fills the controls, Wczytywanie keeps the handlers from
 * writing shown values back. Stage rows and map markers are added, removed and moved together,
 * since they share one index. The client box works by position in m_klienci, and new e-mails,
 * phone numbers and titles are also kept as suggestions.
 */
#include "planning/NW_EdycjaZleceniaEtapy.h"

#include "core/Logi.h"
#include "core/TextLines.h"
#include "maps/EdycjaObszarow.h"
#include "maps/Obsl_Obszary.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "planning/NW_EdycjaZleceniaMapy.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace velmo::zlecenia {

QString SprawdzEmail(const QString &adres)
{
    if (!adres.isEmpty() && !adres.contains(u'@'))
        return kBlednyEmail;
    return {};
}

QString SprawdzTelefon(QString &numer)
{
    if (numer.isEmpty())
        return {};
    // "123456789" becomes "48123456789", which has the required 11 characters. The prefix goes in
    // before the checks, so the caller's value is changed even when the number is then refused.
    if (numer.size() == 9)
        numer = QStringLiteral("48") + numer;
    // Digits are checked before length, so "12a" is reported for its letter and not for being
    // short. Comparing with '0' and '9' also refuses digits of other scripts.
    for (const QChar c : numer)
        if (c < u'0' || c > u'9')
            return kTelefonTylkoCyfry;
    if (numer.size() > kDlugoscTelefonu)
        return kTelefonZaDlugi;
    if (numer.size() < kDlugoscTelefonu)
        return kTelefonZaKrotki;
    return {};
}

void SrodekKlienta(const TKlientZlecenia &k, double &szer, double &dl)
{
    // Starting from the smaller value makes the order of the corners irrelevant: Y1 = 52 and Y2 =
    // 50 give 50 + 1 = 51. Y is the latitude and X the longitude.
    szer = std::min(k.Y1, k.Y2) + std::abs(k.Y1 - k.Y2) / 2;
    dl = std::min(k.X1, k.X2) + std::abs(k.X1 - k.X2) / 2;
}

std::vector<TKlientZlecenia> KlienciZObszarow(TOObsl_Obszary &obszary)
{
    // the stamp one second ahead makes the module rebuild its areas even when it loaded them
    // a moment ago
    if (OEdycjaObszarow)
        OEdycjaObszarow->CzasZmianyObszarow = velmo::now() + 1.0 / 86400.0;
    velmo::mapy::obszaryZmienione();
    obszary.WczytajObszary(false);
    std::vector<TKlientZlecenia> k;
    for (const auto &o : obszary.Obszary()) {
        // Areas marked Staly are left out of the client list.
        if (o->Staly())
            continue;
        k.push_back({o->IdSerwera, o->Nazwa, o->X1, o->Y1, o->X2, o->Y2});
    }
    return k;
}

} // namespace velmo::zlecenia

using namespace velmo::zlecenia;

namespace {

// Calls a view or service callback only when one is set; calling an empty std::function would
// throw, and the window may leave callbacks unset.
template<class F, class... A>
void pokazEtapy(const F &f, A &&...a)
{
    if (f)
        f(std::forward<A>(a)...);
}

// Builds a day number plus a fraction of a day, with seconds dropped. An invalid date counts as
// day 0, so a time alone gives a plain duration: 0:30 becomes 30 / 1440. The tolerance is stored
// that way.
TDateTime dataICzasEtapu(const QDate &d, const QTime &t)
{
    const TDateTime dzien = d.isValid() ? velmo::fromQDate(d) : 0;
    const QTime g = t.isValid() ? t : QTime(0, 0);
    return dzien + (g.hour() * 60 + g.minute()) / 1440.0;
}

// The memo's lines with CR LF, the one line end a stage's message keeps (as "&#13;&#10;"): a
// bare line end would break the order's ini text.
QString tekstWiadomosci(const QString &memo)
{
    QString t = memo;
    // CR LF pairs are collapsed first. If lone CRs were converted before them, each pair would
    // turn into two line ends.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return t;
}

QTime czasZTolerancji(TDateTime t)
{
    // Rounding keeps a fraction stored slightly below 30 minutes from showing as 29. The last
    // modulo catches values that round up to 1440, such as 23:59:40, which become 0:00 instead of
    // an invalid 24:00. Negative values count as 0.
    const int minuty = int(std::lround(std::fmod(std::max(0.0, t), 1.0) * 1440)) % 1440;
    return QTime(minuty / 60, minuty % 60);
}

} // namespace

TNW_EdycjaZleceniaEtapy::TNW_EdycjaZleceniaEtapy(TNW_EdycjaZleceniaLogika &edytor, Uslugi uslugi)
    : m_e(edytor)
    , m_uslugi(std::move(uslugi))
{
    // The areas module is created only when the caller gave no loader of its own. The lambda holds
    // this, which stays valid because the class cannot be copied.
    if (!m_uslugi.wczytajKlientow) {
        m_obszary = std::make_unique<TOObsl_Obszary>();
        m_uslugi.wczytajKlientow = [this] {
            return KlienciZObszarow(*m_obszary);
        };
    }
}

// Defined here, where TOObsl_Obszary is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TNW_EdycjaZleceniaEtapy::~TNW_EdycjaZleceniaEtapy() = default;

TDateTime TNW_EdycjaZleceniaEtapy::dzisiaj() const
{
    // The editor's own clock is used when it is set. The floor drops the time of day and leaves
    // midnight.
    const auto &teraz = m_e.UslugiEdytora().teraz;
    return std::floor(teraz ? teraz() : velmo::now());
}

// --- the stage list ---

void TNW_EdycjaZleceniaEtapy::DodajEtap(const QString &typ)
{
    TNW_Commision &z = m_e.Zlecenie;
    TNW_CommisionStage *s = z.AddStage(typ);
    // The new stage becomes current before any handler runs, because the handlers below write to
    // BiezacyEtap.
    m_e.BiezacyEtap = s;
    // The internal name is looked up by the stage's displayed name; without a match IntName stays
    // as AddStage left it.
    for (const TTypEtapu &t : m_e.TypyEtapow)
        if (t.Name == s->Name) {
            s->IntName = t.InternalName;
            break;
        }
    WyczyscPolaEtapu();
    // what the change handlers store of the cleared controls in the new current stage
    ZmianaPrzyjazdu(velmo::toQDateTime(dzisiaj()).date(), QTime(0, 0));
    ZmianaTolerancji(QTime(0, 30));
    pokazEtapy(widok.tytul, s->Name);
    // Called explicitly, because setting the view's title raises no handler. It also adds the
    // type's name to the title suggestions.
    ZmianaTytulu(s->Name);
    m_e.Mapy().DodajZnacznik();
    pokazEtapy(m_e.widok.wlaczEdycje, true);
    pokazEtapy(m_e.widok.odswiezListeEtapow);
    // The new stage is the last row. It is focused after the refresh, since a refresh drops the
    // focus.
    pokazEtapy(m_e.widok.fokusEtapu, z.StageCount() - 1);
}

void TNW_EdycjaZleceniaEtapy::UsunEtap()
{
    // Copied because the refresh below drops the list's focus, while the old row is still needed
    // to choose the next one.
    const int a = Fokus;
    TNW_Commision &z = m_e.Zlecenie;
    if (a < 0 || a >= z.StageCount())
        return;
    z.DeleteStage(a);
    // The removed stage must not stay current, or the next control event would write to it.
    m_e.BiezacyEtap = nullptr;
    WyczyscPolaEtapu();
    m_e.Mapy().UsunZnacznik(a);
    // the list is refreshed before a row is focused: a refresh drops the focus, and the row's
    // focus is what shows its stage
    pokazEtapy(m_e.widok.odswiezListeEtapow);
    if (z.StageCount() > 0) {
        // Focus goes to the row above: deleting row 2 focuses row 1, and deleting row 0 focuses
        // the new row 0.
        pokazEtapy(m_e.widok.fokusEtapu, std::max(a - 1, 0));
    } else {
        pokazEtapy(m_e.widok.wlaczEdycje, false);
        pokazEtapy(m_e.widok.fokusEtapu, -1);
        Fokus = -1;
    }
}

void TNW_EdycjaZleceniaEtapy::PrzesunEtap(int z, int na)
{
    TNW_Commision &zl = m_e.Zlecenie;
    // A negative target means the end of the list.
    if (na < 0)
        na = zl.StageCount() - 1;
    // Markers and stages are moved with the same pair of indices, so that marker i goes on
    // belonging to stage i.
    m_e.Mapy().PrzesunZnaczniki(z, na);
    zl.MoveStage(z, na);
    pokazEtapy(widok.adresBezPozycji);
}

void TNW_EdycjaZleceniaEtapy::FokusZmieniony(int wiersz)
{
    // Stored even when the row has no stage, so that Fokus always mirrors the list, including -1
    // for no row.
    Fokus = wiersz;
    if (m_e.Zlecenie.StageCount() == 0 || wiersz < 0)
        return;
    TNW_CommisionStage *s = m_e.Zlecenie.Stage(wiersz);
    if (!s)
        return;
    // Must come before PokazEtap, which takes the stage to show from BiezacyEtap.
    m_e.BiezacyEtap = s;
    PokazEtap();
    m_e.Mapy().FokusZnacznika(wiersz);
}

void TNW_EdycjaZleceniaEtapy::TypEtapuZmieniony(const QString &nazwa)
{
    pokazEtapy(widok.tytul, nazwa);
    ZmianaTytulu(nazwa);
}

void TNW_EdycjaZleceniaEtapy::StartPrzeciagania()
{
    // The dragged row is remembered apart from Fokus, which may move before the drop.
    IndeksPrzeciaganego = Fokus;
}

bool TNW_EdycjaZleceniaEtapy::PrzeciaganieNad(int wiersz) const
{
    // The focused row refuses the drop, as moving it onto itself would change nothing.
    return wiersz >= 0 && wiersz < m_e.Zlecenie.StageCount() && wiersz != Fokus;
}

void TNW_EdycjaZleceniaEtapy::UpuszczenieNa(int wiersz)
{
    const int n = m_e.Zlecenie.StageCount();
    IndeksDocelowy = wiersz;
    if (IndeksPrzeciaganego < 0 || IndeksPrzeciaganego >= n)
        return;
    // A drop outside the rows goes to the nearest one: -1 becomes row 0, so PrzesunEtap's
    // "negative means last" is never used from here.
    IndeksDocelowy = std::clamp(IndeksDocelowy, 0, n - 1);
    const int cel = IndeksDocelowy;
    PrzesunEtap(IndeksPrzeciaganego, cel);
    pokazEtapy(m_e.widok.odswiezListeEtapow);
    pokazEtapy(m_e.widok.fokusEtapu, cel);
    // Both indices are reset so that a later drop without a new drag start moves nothing.
    IndeksPrzeciaganego = IndeksDocelowy = -1;
}

// --- showing and writing back ---

void TNW_EdycjaZleceniaEtapy::PokazEtap()
{
    const TNW_CommisionStage *s = m_e.BiezacyEtap;
    if (!s)
        return;
    // While this is set, the handlers for the message, title, client, arrival and tolerance store
    // nothing, and no address search starts, so showing a stage cannot alter it.
    Wczytywanie = true;
    pokazEtapy(widok.wiadomosc, s->GetMessageText());
    pokazEtapy(widok.adres, s->Address);
    pokazEtapy(widok.podpisOkna, s->Address); // the caption follows every change of the box
    int k = -1;
    for (std::size_t i = 0; i < m_klienci.size(); ++i)
        if (m_klienci[i].Id == s->ClientId) {
            k = int(i);
            break;
        }
    // a client no longer among the areas: an empty box, the stage keeps its id
    pokazEtapy(widok.klient, k, k < 0 ? QString() : m_klienci[std::size_t(k)].Nazwa);
    const QDateTime przyjazd = velmo::toQDateTime(s->Arrival);
    // The time is rebuilt from hour and minute, which drops seconds.
    pokazEtapy(widok.przyjazd, przyjazd.date(),
               QTime(przyjazd.time().hour(), przyjazd.time().minute()));
    if (s->Tolerance > 0)
        pokazEtapy(widok.tolerancja, czasZTolerancji(s->Tolerance));
    pokazEtapy(widok.tytul, s->Title);
    pokazEtapy(widok.zalaczniki, s->Files);
    pokazEtapy(widok.listaEmail, s->NotifyEmail);
    pokazEtapy(widok.listaSMS, s->NotifySMS);
    pokazEtapy(widok.pokazAlarmy, *s);
    Wczytywanie = false;
}

void TNW_EdycjaZleceniaEtapy::ZapiszEtap(const TPolaEtapu &p)
{
    TNW_CommisionStage *s = m_e.BiezacyEtap;
    if (!s)
        return;
    s->SetMessageText(tekstWiadomosci(p.Wiadomosc));
    s->Address = p.Adres;
    // An index outside the client list stores -1, and WyslijAlarmy makes no rule from a stage
    // whose id is not above 0. The typed text is kept as the client name either way.
    s->ClientId = p.KlientIndeks >= 0 && p.KlientIndeks < int(m_klienci.size())
                          ? m_klienci[std::size_t(p.KlientIndeks)].Id
                          : -1;
    s->ClientName = p.KlientTekst;
    s->Arrival = dataICzasEtapu(p.Dzien, p.Godzina);
    // The empty date counts as day 0, so only the fraction of a day is stored.
    s->Tolerance = dataICzasEtapu({}, p.Tolerancja);
    s->Title = p.Tytul;
}

// Resets the controls only and leaves the stage alone; DodajEtap therefore stores the default
// arrival and tolerance itself.
void TNW_EdycjaZleceniaEtapy::WyczyscPolaEtapu()
{
    pokazEtapy(widok.wiadomosc, QString());
    pokazEtapy(widok.adres, QString());
    pokazEtapy(widok.podpisOkna, QString());
    pokazEtapy(widok.klient, -1, QString());
    pokazEtapy(widok.przyjazd, velmo::toQDateTime(dzisiaj()).date(), QTime(0, 0));
    pokazEtapy(widok.email, QString());
    pokazEtapy(widok.telefon, QString());
    pokazEtapy(widok.tytul, QString());
    pokazEtapy(widok.tolerancja, QTime(0, 30));
    pokazEtapy(widok.zalaczniki, QStringList());
    pokazEtapy(widok.listaEmail, QStringList());
    pokazEtapy(widok.listaSMS, QStringList());
    pokazEtapy(widok.wyczyscAlarmy);
}

// --- change handlers ---

void TNW_EdycjaZleceniaEtapy::ZmianaWiadomosci(const QString &tekst)
{
    // An empty text is not stored here; ZapiszEtap does write one.
    if (!tekst.isEmpty() && m_e.BiezacyEtap && !Wczytywanie)
        m_e.BiezacyEtap->SetMessageText(tekstWiadomosci(tekst));
}

void TNW_EdycjaZleceniaEtapy::ZmianaTytulu(const QString &tekst)
{
    if (tekst.isEmpty() || !m_e.BiezacyEtap || Wczytywanie)
        return;
    // Each new title becomes a suggestion at once, and the suggestion file is rewritten if one is
    // attached.
    ZapamietajPodpowiedz(Podpowiedzi::Tytuly, tekst);
    m_e.BiezacyEtap->Title = tekst;
}

void TNW_EdycjaZleceniaEtapy::ZmianaAdresu(const QString &tekst, int pozycja)
{
    pokazEtapy(widok.podpisOkna, tekst);
    const TNW_CommisionStage *s = m_e.BiezacyEtap;
    if (!s)
        return;
    // No list position means typed text, which starts a search unless it equals the address the
    // stage already holds. A real position means a suggestion was picked, and its text goes
    // straight to the marker of the focused row.
    if (pozycja < 0) {
        if (!tekst.isEmpty() && tekst != s->Address && !Wczytywanie)
            m_e.Mapy().SzukajAdresu(tekst);
        return;
    }
    m_e.Mapy().ZnacznikZAdresu(Fokus, tekst);
}

void TNW_EdycjaZleceniaEtapy::EnterAdresu(const QString &tekst)
{
    // with the PTV map Enter does nothing; the Google page looks the typed address up
    if (m_e.Mapy().uslugi.autouzupelnianie() || m_e.RodzajMapy != kMapaGoogle || !m_e.BiezacyEtap)
        return;
    m_e.Mapy().ZnacznikZAdresu(Fokus, tekst);
}

void TNW_EdycjaZleceniaEtapy::ZmianaKlienta(int indeks, const QString &tekst)
{
    TNW_CommisionStage *s = m_e.BiezacyEtap;
    if (indeks < 0 || indeks >= int(m_klienci.size()) || Wczytywanie || !s)
        return;
    const TKlientZlecenia &k = m_klienci[std::size_t(indeks)];
    double szer = 0, dl = 0;
    SrodekKlienta(k, szer, dl);
    // The client is stored before the marker is placed, so the map call already finds the new id
    // and name on the stage.
    m_e.KlientWybrany = true;
    s->ClientId = k.Id;
    s->ClientName = tekst;
    m_e.Mapy().ZnacznikZPozycji(Fokus, szer, dl);
}

void TNW_EdycjaZleceniaEtapy::ZmianaPrzyjazdu(const QDate &dzien, const QTime &godzina)
{
    if (m_e.BiezacyEtap && !Wczytywanie)
        m_e.BiezacyEtap->Arrival = dataICzasEtapu(dzien, godzina);
}

void TNW_EdycjaZleceniaEtapy::ZmianaTolerancji(const QTime &t)
{
    if (m_e.BiezacyEtap && !Wczytywanie)
        m_e.BiezacyEtap->Tolerance = dataICzasEtapu({}, t);
}

// --- clients ---

void TNW_EdycjaZleceniaEtapy::WczytajKlientow()
{
    // The box is emptied before loading, so it never offers names whose positions no longer match
    // m_klienci.
    m_klienci.clear();
    pokazEtapy(widok.klienci, QStringList());
    if (m_uslugi.wczytajKlientow)
        m_klienci = m_uslugi.wczytajKlientow();
    QStringList nazwy;
    // Names go out in the order of m_klienci. The box index is used directly as an index into that
    // vector, so sorting or filtering the names here would select the wrong client.
    for (const TKlientZlecenia &k : m_klienci)
        nazwy << k.Nazwa;
    pokazEtapy(widok.klienci, nazwy);
}

QString TNW_EdycjaZleceniaEtapy::NazwaKlienta(std::int32_t id) const
{
    for (const TKlientZlecenia &k : m_klienci)
        if (k.Id == id)
            return k.Nazwa;
    return {};
}

// --- notification lists ---

bool TNW_EdycjaZleceniaEtapy::dodajAdres(QStringList &lista,
                                         const std::function<void(const QStringList &)> &pokazListe,
                                         Podpowiedzi p, const QString &tekst)
{
    // Shared by e-mails and phone numbers. The list is the stage's own, passed by reference, so
    // appending changes the order. Duplicates are not filtered here, only in the suggestions.
    if (tekst.isEmpty())
        return false;
    lista << tekst;
    pokazEtapy(pokazListe, lista);
    ZapamietajPodpowiedz(p, tekst);
    return true;
}

bool TNW_EdycjaZleceniaEtapy::DodajEmail(const QString &tekst)
{
    TNW_CommisionStage *s = m_e.BiezacyEtap;
    if (!s)
        return false;
    // The check accepts an empty text without a message; dodajAdres then returns false, so nothing
    // is added.
    const QString blad = SprawdzEmail(tekst);
    if (!blad.isEmpty()) {
        velmo::ui().showMessage(blad, kPodpisEdycji);
        return false;
    }
    return dodajAdres(s->NotifyEmail, widok.listaEmail, Podpowiedzi::Emaile, tekst);
}

bool TNW_EdycjaZleceniaEtapy::DodajTelefon(const QString &tekst)
{
    TNW_CommisionStage *s = m_e.BiezacyEtap;
    if (!s)
        return false;
    // A copy, because SprawdzTelefon may put the prefix into it. The box is updated before the
    // result is looked at, so the user sees the prefixed number even with a refusal.
    QString numer = tekst;
    const QString blad = SprawdzTelefon(numer);
    if (numer != tekst)
        pokazEtapy(widok.telefon, numer);
    if (!blad.isEmpty()) {
        velmo::ui().showMessage(blad, QString());
        return false;
    }
    return dodajAdres(s->NotifySMS, widok.listaSMS, Podpowiedzi::Telefony, numer);
}

void TNW_EdycjaZleceniaEtapy::UsunEmail(int pozycja)
{
    TNW_CommisionStage *s = m_e.BiezacyEtap;
    if (!s || pozycja < 0 || pozycja >= s->NotifyEmail.size())
        return;
    s->NotifyEmail.removeAt(pozycja);
    pokazEtapy(widok.listaEmail, s->NotifyEmail);
}

void TNW_EdycjaZleceniaEtapy::UsunTelefon(int pozycja)
{
    TNW_CommisionStage *s = m_e.BiezacyEtap;
    if (!s || pozycja < 0 || pozycja >= s->NotifySMS.size())
        return;
    s->NotifySMS.removeAt(pozycja);
    pokazEtapy(widok.listaSMS, s->NotifySMS);
}

bool TNW_EdycjaZleceniaEtapy::ZmianaEmaila(int pozycja, const QString &tekst)
{
    // The check runs before the stage and position are looked at, so a bad address is reported
    // even with no entry selected. False means only a refusal; having nothing to change gives
    // true.
    const QString blad = SprawdzEmail(tekst);
    if (!blad.isEmpty()) {
        velmo::ui().showMessage(blad, kPodpisEdycji);
        return false;
    }
    TNW_CommisionStage *s = m_e.BiezacyEtap;
    if (!s || tekst.isEmpty() || pozycja < 0 || pozycja >= s->NotifyEmail.size())
        return true;
    s->NotifyEmail[pozycja] = tekst;
    pokazEtapy(widok.listaEmail, s->NotifyEmail);
    ZapamietajPodpowiedz(Podpowiedzi::Emaile, tekst);
    return true;
}

bool TNW_EdycjaZleceniaEtapy::ZmianaTelefonu(int pozycja, const QString &tekst)
{
    QString numer = tekst;
    const QString blad = SprawdzTelefon(numer);
    if (numer != tekst)
        pokazEtapy(widok.telefon, numer);
    if (!blad.isEmpty()) {
        velmo::ui().showMessage(blad, QString());
        return false;
    }
    TNW_CommisionStage *s = m_e.BiezacyEtap;
    // As in ZmianaEmaila, true here means the value was accepted, not that an entry changed.
    if (!s || numer.isEmpty() || pozycja < 0 || pozycja >= s->NotifySMS.size())
        return true;
    s->NotifySMS[pozycja] = numer;
    pokazEtapy(widok.listaSMS, s->NotifySMS);
    ZapamietajPodpowiedz(Podpowiedzi::Telefony, numer);
    return true;
}

// --- attachments ---

bool TNW_EdycjaZleceniaEtapy::DodajZalacznik(const QString &plik)
{
    TNW_CommisionStage *s = m_e.BiezacyEtap;
    if (!s || plik.isEmpty())
        return false;
    // the size is read from the opened file: what cannot be opened cannot be sent either
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) {
        TraceBledow(QStringLiteral("Załącznik %1: %2").arg(plik, f.errorString()));
        velmo::ui().showMessage(QStringLiteral("Nie można otworzyć pliku ") + plik, QString());
        return false;
    }
    const qint64 rozmiar = f.size();
    f.close();
    // A file of exactly 524288 bytes still passes.
    if (rozmiar > kMaksRozmiarZalacznika) {
        velmo::ui().showMessage(kZaDuzyZalacznik, QString());
        return false;
    }
    // The stage keeps just the path; the content is not read here.
    s->Files << plik;
    pokazEtapy(widok.zalaczniki, s->Files);
    return true;
}

void TNW_EdycjaZleceniaEtapy::UsunZalacznik(int pozycja)
{
    TNW_CommisionStage *s = m_e.BiezacyEtap;
    if (!s || pozycja < 0 || pozycja >= s->Files.size())
        return;
    s->Files.removeAt(pozycja);
    pokazEtapy(widok.zalaczniki, s->Files);
}

// --- remembered entries ---

TAutoCompleteInfo &TNW_EdycjaZleceniaEtapy::info(Podpowiedzi p)
{
    // The enum value is the array index, so a new kind of suggestion also needs a larger
    // m_podpowiedzi.
    return m_podpowiedzi[int(p)];
}

const TAutoCompleteInfo &TNW_EdycjaZleceniaEtapy::Info(Podpowiedzi p) const
{
    return m_podpowiedzi[int(p)];
}

void TNW_EdycjaZleceniaEtapy::PodlaczPodpowiedzi(Podpowiedzi p, const QString &wzgledna)
{
    TAutoCompleteInfo &i = info(p);
    i.Plik = velmo::programPath(wzgledna);
    i.Lista.clear();
    // A missing file is no error and gives an empty list. Plik stays set, so the first remembered
    // entry is saved there.
    if (QFile::exists(i.Plik) && !velmo::czytajLinieCp1250(i.Plik, i.Lista))
        TraceBledow(QStringLiteral("Nie można odczytać pliku %1").arg(i.Plik));
    // Blank lines would otherwise show up as empty suggestions.
    i.Lista.removeAll(QString());
    pokazEtapy(widok.podpowiedzi, p, i.Lista);
}

void TNW_EdycjaZleceniaEtapy::ZapamietajPodpowiedz(Podpowiedzi p, const QString &wartosc)
{
    TAutoCompleteInfo &i = info(p);
    // The comparison is exact and case-sensitive, so two spellings of one title are both kept.
    if (wartosc.isEmpty() || i.Lista.contains(wartosc))
        return;
    i.Lista << wartosc;
    pokazEtapy(widok.podpowiedzi, p, i.Lista);
    // Until PodlaczPodpowiedzi has set a file, entries last only as long as this object.
    if (i.Plik.isEmpty())
        return;
    // an entry that cannot be remembered costs only the suggestion: logged, nobody asked
    if (!velmo::zapiszLinieCp1250(i.Plik, i.Lista))
        TraceBledow(QStringLiteral("Nie można zapisać pliku %1").arg(i.Plik));
}

// --- message templates ---

bool TNW_EdycjaZleceniaEtapy::WczytajWiadomosc(const QString &plik)
{
    QStringList linie;
    if (!velmo::czytajLinieCp1250(plik, linie)) {
        velmo::ui().showMessage(QStringLiteral("Nie można odczytać pliku ") + plik, kPodpisEdycji);
        return false;
    }
    const QString tekst = linie.join(u'\n');
    pokazEtapy(widok.wiadomosc, tekst);
    // The view sets the memo without raising its handler, so the text is passed on here;
    // ZmianaWiadomosci turns the line ends into CR LF for the stage.
    ZmianaWiadomosci(tekst);
    return true;
}

bool TNW_EdycjaZleceniaEtapy::ZapiszWiadomosc(const QString &plik, const QString &tekst)
{
    // Splitting at LF mirrors the join in WczytajWiadomosc: "a", LF, "b" is saved as two lines.
    if (velmo::zapiszLinieCp1250(plik, tekst.split(u'\n')))
        return true;
    velmo::ui().showMessage(QStringLiteral("Nie można zapisać pliku ") + plik, kPodpisEdycji);
    return false;
}
