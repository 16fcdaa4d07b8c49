/*
 * Keeps three things in step: the record table Tabela, the calendar Kalendarz and the service
 * series. Loading fills the calendar from the table; afterwards the calendar's handlers write each
 * insertion, change and deletion back and start the series rules. Those rules act through CelSerii
 * on the same calendar and so re-enter the handlers, which is why Ladowanie, Generowanie,
 * StopPoZapisie and UsuwanieGrupowe tell a user's action from the code's own. The grid model at
 * the end lists the events of the visible vehicles.
 */
#include "fleet/TerminarzPojazdowLogika.h"

#include "core/Cp1250.h"
#include "core/RoboczeKomunikaty.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

using namespace velmo;
using namespace velmo::kalendarz;

namespace {

using TP = TypPola;

// The names under which the calendar's fields are registered. The tables of common fields and of
// grid columns point at these objects, so a renamed field changes everywhere at once.
const QString kTpXID = QStringLiteral("XID");
const QString kTpSN = QStringLiteral("SN");
const QString kTpPojazd = QStringLiteral("Pojazd");
const QString kTpLicznik = QStringLiteral("LicznikWykonania");
const QString kTpGrupa = QStringLiteral("GrupaCykliczna");
const QString kTpKoszt = QStringLiteral("KosztUslugi");
const QString kTpKosztTyp = QStringLiteral("KosztTyp");
const QString kTpCzasPowiad = QStringLiteral("CzasPowiad");
const QString kTpLicznikPowiad = QStringLiteral("LicznikPowiad");
const QString kTpStan = QStringLiteral("StanWykonania");
const QString kTpTelefon = QStringLiteral("NrTelefonu");
const QString kTpMail = QStringLiteral("Mail");
const QString kTpPowiadMail = QStringLiteral("PowiadMail");
const QString kTpPowiadSMS = QStringLiteral("PowiadSMS");
const QString kTpMailWyslano = QStringLiteral("PowiadMailWyslano");
const QString kTpSMSWyslano = QStringLiteral("PowiadSMSWyslano");
const QString kTpCykliczny = QStringLiteral("Cykliczny");
const QString kTpStart = QStringLiteral("GroupStartTime");
const QString kTpKoniec = QStringLiteral("GroupEndTime");
const QString kTpTyp = QStringLiteral("IntervalType");
const QString kTpKrok = QStringLiteral("Interval_time");
const QString kTpMth = QStringLiteral("Motogodziny");
const QString kTpMthPowiad = QStringLiteral("MotogodzinyPowiad");
const QString kTpFinishLkm = QStringLiteral("FinishLkm");
const QString kTpFinishMh = QStringLiteral("FinishMh");
const QString kTpModType = QStringLiteral("ModType");
const QString kTpFlaga = QStringLiteral("ModificationFlag");
const QString kTpLkm = QStringLiteral("Interval_lkm");
const QString kTpMh = QStringLiteral("Interval_mh");

// The eighteen fields common to the occurrences of a series, in their order.
const QString *const kTpWspolne[] = {&kTpMthPowiad, &kTpCzasPowiad,  &kTpLicznikPowiad,
                                     &kTpKoszt,     &kTpKosztTyp,    &kTpStan,
                                     &kTpTelefon,   &kTpMail,        &kTpPowiadSMS,
                                     &kTpSMSWyslano, &kTpPowiadMail, &kTpMailWyslano,
                                     &kTpStart,     &kTpKoniec,      &kTpTyp,
                                     &kTpKrok,      &kTpLkm,         &kTpMh};

// Fields outside the list keep the target's own values, among them XID, the group number, the two
// readings at which the event is due and the finish values.
void tpKopiujWspolne(const TZdarzenie &z, TZdarzenie &do_)
{
    for (const QString *p : kTpWspolne)
        do_.UstawPole(*p, z.Pole(*p));
}

QString tpTekstDaty(TDateTime t)
{
    return toQDateTime(t).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

// The series of one edited event, acted on through the calendar.
class TTerminarzPojazdowLogika::CelSerii : public serie::TCelSerii
{
public:
    // The group number and the copy are taken here once, so the event must already carry its
    // series number when this object is made.
    CelSerii(TTerminarzPojazdowLogika &l, TZdarzenie &edytowane)
        : m_l(l)
        , m_edytowane(&edytowane)
        , m_kopia(l.Kalendarz.NoweZdarzenie())
        , m_grupa(edytowane.PoleInt(kTpGrupa))
    {
        // the edited event may itself be deleted by a change of the end: copies keep its content
        m_kopia->KopiujZ(edytowane);
    }

    // Asked anew on each call, because copies and deletions change the list. An index from
    // Wystapienia() therefore holds only until the next insertion or deletion.
    std::vector<TZdarzenie *> zdarzenia() const { return m_l.Kalendarz.Wg(kTpGrupa, m_grupa); }

    std::vector<serie::TWystapienie> Wystapienia() const override
    {
        std::vector<serie::TWystapienie> w;
        for (const TZdarzenie *z : zdarzenia())
            w.push_back({z->Start, z->PoleInt(kTpLicznik), z->PoleInt(kTpMth)});
        return w;
    }
    void DodajKopie(serie::ZrodloKopii zrodlo, TDateTime dzien, std::optional<std::int32_t> lk,
                    std::optional<std::int32_t> mh) override
    {
        const std::vector<TZdarzenie *> w = zdarzenia();
        // With no occurrence left in the calendar, the copy taken at construction serves as the
        // source.
        const TZdarzenie *src = zrodlo == serie::ZrodloKopii::Edytowane || w.empty()
                                        ? m_kopia.get()
                                        : w.front();
        auto n = m_l.Kalendarz.NoweZdarzenie();
        n->KopiujZ(*src);
        // Adds the source's time of day to the new day: a source at 45000.25 copied to day 45030
        // starts at 45030.25, which is 06:00.
        n->Start = dzien + (src->Start - serie::CzescDaty(src->Start));
        // The copied id belongs to the source's record; ZdarzenieWstawione gives the copy its own.
        n->UstawPole(kTpXID, 0);
        if (lk)
            n->UstawPole(kTpLicznik, *lk);
        if (mh)
            n->UstawPole(kTpMth, *mh);
        // a copy never starts a series of its own
        const bool byl = m_l.Generowanie;
        // The old value is put back, not false: during rozpocznijSerie the flag is already on and
        // has to stay on for the copies that follow, while from ZastosujZmiane it is off.
        m_l.Generowanie = true;
        m_l.Kalendarz.Wstaw(std::move(n));
        m_l.Generowanie = byl;
    }
    // UsuwanieGrupowe has to be on by now. Otherwise ZdarzenieUsuwane would take this for the
    // user's deletion of one occurrence and delete the whole series. An index outside the list is
    // ignored.
    void UsunWystapienie(int i) override
    {
        const std::vector<TZdarzenie *> w = zdarzenia();
        if (i >= 0 && i < int(w.size()))
            m_l.Kalendarz.Usun(w[size_t(i)]);
    }
    // The kept copy gets the value too, so occurrences added later from it carry it. No record is
    // written, since the end date and the finish values have no place there and are rebuilt at
    // load.
    void ustawWszystkim(const QString &pole, const QVariant &v)
    {
        for (TZdarzenie *z : zdarzenia())
            z->UstawPole(pole, v);
        m_kopia->UstawPole(pole, v);
    }
    void UstawKoniec(TDateTime k) override { ustawWszystkim(kTpKoniec, k); }
    void UstawFinishLkm(std::int32_t v) override { ustawWszystkim(kTpFinishLkm, v); }
    void UstawFinishMh(std::int32_t v) override { ustawWszystkim(kTpFinishMh, v); }
    void UstawFinishLkmWystapienia(int i, std::int32_t v) override
    {
        const std::vector<TZdarzenie *> w = zdarzenia();
        if (i >= 0 && i < int(w.size()))
            w[size_t(i)]->UstawPole(kTpFinishLkm, v);
    }
    void UstawFinishMhWystapienia(int i, std::int32_t v) override
    {
        const std::vector<TZdarzenie *> w = zdarzenia();
        if (i >= 0 && i < int(w.size()))
            w[size_t(i)]->UstawPole(kTpFinishMh, v);
    }
    // Start, readings and group number of each occurrence stay as they are. The records are
    // updated one by one, but the table is written once, after the loop.
    void KopiujPolaWspolne() override
    {
        for (TZdarzenie *z : zdarzenia()) {
            z->Temat = m_kopia->Temat;
            z->Czas = m_kopia->Czas;
            z->Etykieta = m_kopia->Etykieta;
            z->Wiadomosc = m_kopia->Wiadomosc;
            tpKopiujWspolne(*m_kopia, *z);
            m_l.zapiszZdarzenie(*z);
        }
        m_l.zapiszTabele();
    }
    // Unlike KopiujPolaWspolne this also takes over the vehicle resource and the place, and
    // touches one event only. Its start is not copied, so it stays the earliest.
    void KopiujDoNajwczesniejszego() override
    {
        const std::vector<TZdarzenie *> w = zdarzenia();
        if (w.empty())
            return;
        TZdarzenie *z = w.front();
        z->Czas = m_kopia->Czas;
        z->Temat = m_kopia->Temat;
        z->Wiadomosc = m_kopia->Wiadomosc;
        z->Zasob = m_kopia->Zasob;
        z->Miejsce = m_kopia->Miejsce;
        z->Etykieta = m_kopia->Etykieta;
        tpKopiujWspolne(*m_kopia, *z);
        m_l.zapiszZdarzenie(*z);
        m_l.zapiszTabele();
    }
    void UstawFlage(std::int32_t f) override
    {
        m_kopia->UstawPole(kTpFlaga, f);
        // The edited event may have been deleted by an earlier bit, so the calendar is asked
        // before the pointer is used. The copy is updated in either case, so occurrences made from
        // it do not carry bits already dealt with.
        if (m_l.Kalendarz.Zawiera(m_edytowane))
            m_edytowane->UstawPole(kTpFlaga, f);
    }
    void UsuwanieGrupowe(bool t) override { m_l.UsuwanieGrupowe = t; }

private:
    TTerminarzPojazdowLogika &m_l;
    TZdarzenie *m_edytowane;
    std::unique_ptr<TZdarzenie> m_kopia;
    std::int32_t m_grupa;
};

// The order is a contract: RekordNaZdarzenie writes by position, with XID at 0 and
// MotogodzinyPowiad at 22. A field inserted in the middle shifts all later ones, so a new one
// belongs at the end.
const std::vector<TPoleWlasne> &TTerminarzPojazdowLogika::PolaZdarzen()
{
    static const std::vector<TPoleWlasne> pola = {
            {kTpXID, TP::Calkowite},          {kTpSN, TP::Calkowite},
            {kTpPojazd, TP::Tekst},           {kTpLicznik, TP::Calkowite},
            {kTpGrupa, TP::Calkowite},        {kTpKoszt, TP::Tekst},
            {kTpKosztTyp, TP::Tekst},         {kTpCzasPowiad, TP::Calkowite},
            {kTpLicznikPowiad, TP::Calkowite}, {kTpStan, TP::Logiczne},
            {kTpTelefon, TP::Tekst},          {kTpMail, TP::Tekst},
            {kTpPowiadMail, TP::Logiczne},    {kTpPowiadSMS, TP::Logiczne},
            {kTpMailWyslano, TP::Logiczne},   {kTpSMSWyslano, TP::Logiczne},
            {kTpCykliczny, TP::Logiczne},     {kTpStart, TP::DataCzas},
            {kTpKoniec, TP::DataCzas},        {kTpTyp, TP::Calkowite},
            {kTpKrok, TP::Calkowite},         {kTpMth, TP::Calkowite},
            {kTpMthPowiad, TP::Calkowite},    {kTpFinishLkm, TP::Calkowite},
            {kTpFinishMh, TP::Calkowite},     {kTpModType, TP::Calkowite},
            {kTpFlaga, TP::Calkowite},        {kTpLkm, TP::Calkowite},
            {kTpMh, TP::Calkowite},
    };
    return pola;
}

// Records store the label's name and events its colour, so each colour must stand for one label to
// be turned back into a name. The last entry must remain the general one, because KolorEtykiety
// falls back to it.
std::vector<TEtykieta> TTerminarzPojazdowLogika::Etykiety()
{
    return {{QStringLiteral("doposażenie"), QColor(0, 0, 255)},
            {QStringLiteral("przegląd"), QColor(255, 0, 0)},
            {QStringLiteral("zawieszenie"), QColor(255, 251, 240)},
            {QStringLiteral("ogumienie"), QColor(0, 255, 255)},
            {QStringLiteral("hamulce"), QColor(255, 255, 0)},
            {QStringLiteral("elektryka"), QColor(128, 128, 128)},
            {QStringLiteral("blacharka"), QColor(255, 0, 255)},
            {QStringLiteral("inne"), QColor(192, 192, 192)}};
}

TTerminarzPojazdowLogika::TTerminarzPojazdowLogika(const QString &katalogBaz)
    : Tabela(nullptr, katalogBaz)
{
    for (const TPoleWlasne &p : PolaZdarzen())
        Kalendarz.DodajPole(p.Nazwa, p.Typ);
    // Catches a shifted field order in debug builds, for the sake of the numbers used in
    // RekordNaZdarzenie.
    Q_ASSERT(Kalendarz.IndeksPola(kTpMthPowiad) == 22);
    Kalendarz.UstawEtykiety(Etykiety());
    Kalendarz.OnWstawione = [this](TZdarzenie &z) { ZdarzenieWstawione(z); };
    Kalendarz.OnZmienione = [this](TZdarzenie &z) { ZdarzenieZmienione(z); };
    Kalendarz.OnUsuwanie = [this](TZdarzenie &z, bool &o) { ZdarzenieUsuwane(z, o); };
}

TTerminarzPojazdowLogika::~TTerminarzPojazdowLogika()
{
    // the storage's handlers reach into this object: none may run while it goes
    Kalendarz.OnWstawione = nullptr;
    Kalendarz.OnZmienione = nullptr;
    Kalendarz.OnUsuwanie = nullptr;
}

// The vehicles come before the events, because the grid shows an event only when it finds the
// resource of its vehicle.
void TTerminarzPojazdowLogika::Utworz(const std::vector<std::pair<std::int32_t, QString>> &pojazdy)
{
    Kalendarz.UstawEtykiety(Etykiety());
    for (const auto &[sn, nazwa] : pojazdy)
        Kalendarz.DodajZasob(sn, nazwa, false);
    WczytajZdarzenia();
}

// Rebuilds the calendar in two passes over the table: the first collects the occurrences of each
// series, the second makes the events and gives them their series data. The second needs the
// results of the first, as one record alone does not tell the readings' steps or the end of its
// series.
void TTerminarzPojazdowLogika::WczytajZdarzenia()
{
    Tabela.Wczytaj();
    // Set before the calendar is cleared and filled: the handlers return at once while it is on.
    // Otherwise each inserted event would get a new id and a second record.
    Ladowanie = true;
    Kalendarz.PoczatekZmian();
    Kalendarz.Wyczysc();
    // the occurrences of every series, to rebuild its data from its first two and its last
    QHash<std::int32_t, std::vector<serie::TWystapienie>> serie;
    std::int32_t najwiekszaGrupa = 0;
    for (int i = 0; i < Tabela.LiczbaRekordow(); ++i) {
        const TRekBXML_GrafikPoj &r = *Tabela.Rekord(i);
        najwiekszaGrupa = std::max(najwiekszaGrupa, r.I_GC);
        if (r.I_GC > 0)
            serie[r.I_GC].push_back({r.DATA, r.I_LK, r.I_MTH});
    }
    QHash<std::int32_t, serie::TDaneSerii> dane;
    for (auto it = serie.begin(); it != serie.end(); ++it) {
        // OdbudujSerie takes the steps from the first two occurrences and the end from the last,
        // so the order by start decides the result.
        std::stable_sort(it->begin(), it->end(),
                         [](const auto &a, const auto &b) { return a.Start < b.Start; });
        // The time step is passed as 0 here and filled in below from each record, which stores its
        // own.
        dane.insert(it.key(), serie::OdbudujSerie(*it, 0));
    }
    for (int i = 0; i < Tabela.LiczbaRekordow(); ++i) {
        const TRekBXML_GrafikPoj &r = *Tabela.Rekord(i);
        auto z = Kalendarz.NoweZdarzenie();
        RekordNaZdarzenie(r, *z);
        if (r.I_GC > 0) {
            serie::TDaneSerii d = dane.value(r.I_GC);
            d.Interval_time = r.I_PC;
            UstawDaneSerii(*z, d);
        }
        Kalendarz.Wstaw(std::move(z));
    }
    // One above the largest number in use, so a new series cannot join a loaded one: groups 3 and
    // 7 give 8, an empty table gives 1.
    m_nastepnaGrupa = najwiekszaGrupa + 1;
    Ladowanie = false;
    Kalendarz.KoniecZmian();
}

// Hides everything and then shows the chosen vehicles, so the list replaces the former choice.
// Resources are known by SN; without the SNPojazdu callback the id itself is used as the SN.
void TTerminarzPojazdowLogika::UstawWybranePojazdy(const std::vector<std::int32_t> &idPojazdow)
{
    Kalendarz.PoczatekZmian();
    Kalendarz.UkryjWszystkieZasoby();
    m_wybrane.clear();
    for (const std::int32_t id : idPojazdow) {
        const std::int32_t sn = SNPojazdu ? SNPojazdu(id) : id;
        m_wybrane.emplace_back(id, sn);
        Kalendarz.UstawWidocznosc(sn, true);
    }
    Kalendarz.KoniecZmian();
}

QString TTerminarzPojazdowLogika::OpisWyboru() const
{
    return QStringLiteral("Ilość wybranych: ") + QString::number(m_wybrane.size());
}

// Returns 0 when the user declines, otherwise the status of the sending. After 200 the calendar is
// loaded again from the table, a status of 1 ends without a message, and any other status is shown
// to the user.
int TTerminarzPojazdowLogika::Eksportuj()
{
    if (!Robocze::Potwierdz())
        return 0;
    const int s = Tabela.WyslijNaSerwer(nullptr);
    if (s == 200) {
        WczytajZdarzenia();
        ui().showMessage(QStringLiteral("Eksport wykonany pomyślnie"), QStringLiteral("Wykonano"),
                         MessageKind::Information);
    } else if (s == 220) {
        Robocze::Komunikat(QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"),
                           QStringLiteral("Usługa niedozwolona"));
    } else if (s != 1) {
        Robocze::Komunikat(QStringLiteral("Błąd eksportu: ") + QString::number(s),
                           QStringLiteral("Uwaga"));
    }
    return s;
}

// Works like Eksportuj, except that every status other than 200 and 220 is reported as an error, 1
// included. The calendar is reloaded only after success, as the imported changes are in the table
// and not yet in the events.
int TTerminarzPojazdowLogika::Importuj()
{
    if (!Robocze::Potwierdz())
        return 0;
    const int s = Tabela.PobierzZmianyZSerwera(QString(), 0, 0);
    if (s == 200) {
        WczytajZdarzenia();
        ui().showMessage(QStringLiteral("Import zakończony"), QStringLiteral("Wykonano"),
                         MessageKind::Information);
    } else if (s == 220) {
        Robocze::Komunikat(QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"),
                           QStringLiteral("Usługa niedozwolona"));
    } else {
        Robocze::Komunikat(QStringLiteral("Błąd importu: ") + QString::number(s),
                           QStringLiteral("Uwaga"));
    }
    return s;
}

QByteArray TTerminarzPojazdowLogika::TekstCSV() const
{
    QByteArray out;
    // An empty table gives an empty text, without even the heading line.
    if (Tabela.LiczbaRekordow() == 0)
        return out;
    // The values are written without quotes, so a semicolon inside a text would start a new
    // column; it becomes a comma.
    const auto tekst = [](const QString &s) {
        QString t = s;
        t.replace(u';', u',');
        return toCp1250(t);
    };
    out += "Unik;SN;Data;Licznik;Motogodziny;PrzypomijPrzed_h;PrzypomijPrzed_km;"
           "PrzypomijPrzed_mth;Akcja;CzasTrwania_min;PowtarzajCo;Mail;SMS;StanPowiadMail;"
           "StanPowiadSMS;StanWykonania;Info;Koszt;KosztTyp;Etykieta;GrupaCykliczna\r\n";
    for (int i = 0; i < Tabela.LiczbaRekordow(); ++i) {
        const TRekBXML_GrafikPoj &r = *Tabela.Rekord(i);
        // The order must match the heading above, 21 columns in all. The repeat step is written in
        // its packed form: every 2 weeks appears as 2 x 65536 + 1 = 131073.
        const QByteArray n[] = {QByteArray::number(r.XID), QByteArray::number(r.SN),
                                toCp1250(tpTekstDaty(r.DATA)), QByteArray::number(r.I_LK),
                                QByteArray::number(r.I_MTH), QByteArray::number(r.I_PT),
                                QByteArray::number(r.I_PL), QByteArray::number(r.I_PM),
                                tekst(r.S_AK), QByteArray::number(r.I_CT),
                                QByteArray::number(r.I_PC), tekst(r.S_ML), tekst(r.S_ST),
                                QByteArray::number(r.I_DM), QByteArray::number(r.I_DS),
                                QByteArray::number(r.I_SW), tekst(r.S_IF), tekst(r.S_KU),
                                tekst(r.S_KT), tekst(r.S_ET), QByteArray::number(r.I_GC)};
        for (size_t k = 0; k < std::size(n); ++k) {
            if (k)
                out += ';';
            out += n[k];
        }
        out += "\r\n";
    }
    return out;
}

bool TTerminarzPojazdowLogika::ZapiszCSV(const QString &plik, QString *blad) const
{
    QSaveFile f(plik);
    const QByteArray b = TekstCSV();
    // The steps run in order and stop at the first failure. An existing file is replaced only when
    // the commit succeeds.
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit()) {
        if (blad)
            *blad = f.errorString();
        return false;
    }
    return true;
}

QString TTerminarzPojazdowLogika::NazwaRekordu(TDateTime start, const QString &opis)
{
    // The date takes 19 characters and the semicolon one, so the final cut to 40 leaves room for
    // 20 characters of the description.
    return QString(tpTekstDaty(start) + u';' + opis.left(30)).left(40);
}

// A name that is not in the list gets the colour of the last label, and an empty list gives an
// invalid colour. An event loaded with an unknown label is therefore saved back under the last
// label's name.
QColor TTerminarzPojazdowLogika::KolorEtykiety(const QString &nazwa) const
{
    const auto &e = Kalendarz.Etykiety();
    for (const TEtykieta &x : e)
        if (x.Nazwa == nazwa)
            return x.Kolor;
    return e.empty() ? QColor() : e.back().Kolor;
}

QString TTerminarzPojazdowLogika::NazwaEtykiety(const QColor &kolor) const
{
    const int i = Kalendarz.EtykietaWgKoloru(kolor);
    return i < 0 ? QString() : Kalendarz.Etykiety()[size_t(i)].Nazwa;
}

// The notification states come apart into two fields each: 0 is off, 1 is on, 2 is on and already
// sent. An event counts as cyclic when its group number is not 0. The remaining series fields are
// not set here; WczytajZdarzenia adds them for records of a group.
void TTerminarzPojazdowLogika::RekordNaZdarzenie(const TRekBXML_GrafikPoj &r, TZdarzenie &z) const
{
    z.Start = r.DATA;
    // Minutes become a fraction of a day: 90 gives 0.0625. A duration of 0 is shown as one hour
    // and is stored as 60 once the event is saved.
    z.Czas = r.I_CT == 0 ? 1.0 / 24 : r.I_CT / 1440.0;
    z.Temat = r.S_AK;
    z.Wiadomosc = r.S_IF;
    z.Miejsce.clear();
    z.Zasob = r.SN;
    z.Etykieta = KolorEtykiety(r.S_ET);
    // by position: the storage's fields are PolaZdarzen() in their order (a table of thousands
    // of entries is filled at every load)
    const std::pair<int, QVariant> wartosci[] = {
            {0, r.XID},
            {1, r.SN},
            {2, NazwaPojazduZSN ? NazwaPojazduZSN(r.SN) : QString::number(r.SN)},
            {3, r.I_LK},
            {4, r.I_GC},
            {5, r.S_KU},
            {6, r.S_KT},
            {7, r.I_PT},
            {8, r.I_PL},
            {9, r.I_SW == 1},
            {10, r.S_ST},
            {11, r.S_ML},
            {12, r.I_DM >= 1},
            {13, r.I_DS >= 1},
            {14, r.I_DM == 2},
            {15, r.I_DS == 2},
            {16, r.I_GC != 0},
            {20, r.I_PC},
            {21, r.I_MTH},
            {22, r.I_PM},
    };
    for (const auto &[i, v] : wartosci)
        z.UstawPoleNr(i, v);
}

// The reverse of RekordNaZdarzenie. Of the series data only the group number and the time step
// reach the record. The change time is stamped on every call, even when no value differs.
void TTerminarzPojazdowLogika::ZdarzenieNaRekord(const TZdarzenie &z, TRekBXML_GrafikPoj &r) const
{
    r.DATA = z.Start;
    // Rounded rather than truncated, because a duration such as 1/24 of a day is not exact in
    // binary and could otherwise lose a minute.
    r.I_CT = std::int32_t(std::lround(z.Czas * 1440.0));
    r.S_AK = z.Temat.left(TOBXML_GrafikPoj::kOpis);
    r.S_IF = z.Wiadomosc;
    // The vehicle is read from the SN field, not from the resource, so ZdarzenieWstawione has to
    // fill that field before it calls this.
    r.SN = z.PoleInt(kTpSN);
    r.S_ET = NazwaEtykiety(z.Etykieta);
    r.XID = z.PoleInt(kTpXID);
    r.I_LK = z.PoleInt(kTpLicznik);
    r.I_MTH = z.PoleInt(kTpMth);
    r.I_PT = z.PoleInt(kTpCzasPowiad);
    r.I_PL = z.PoleInt(kTpLicznikPowiad);
    r.I_PM = z.PoleInt(kTpMthPowiad);
    r.S_KU = z.PoleTekst(kTpKoszt);
    r.S_KT = z.PoleTekst(kTpKosztTyp);
    r.I_SW = z.PoleBool(kTpStan) ? 1 : 0;
    r.S_ST = z.PoleTekst(kTpTelefon);
    r.S_ML = z.PoleTekst(kTpMail);
    // "Sent" counts only while the notification is on: with it off the state is 0 even if the sent
    // field is set.
    r.I_DS = z.PoleBool(kTpPowiadSMS) ? (z.PoleBool(kTpSMSWyslano) ? 2 : 1) : 0;
    r.I_DM = z.PoleBool(kTpPowiadMail) ? (z.PoleBool(kTpMailWyslano) ? 2 : 1) : 0;
    r.I_GC = z.PoleInt(kTpGrupa);
    r.I_PC = z.PoleInt(kTpKrok);
    r.NAZWA = NazwaRekordu(z.Start, z.Temat);
    r.XMODDATA = TOOgolnaBazaXML::CzasZmiany();
}

// Forms a pair with UstawDaneSerii: a value added to TDaneSerii has to be handled in both, or it
// is lost between the event and the rules.
serie::TDaneSerii TTerminarzPojazdowLogika::DaneSerii(const TZdarzenie &z)
{
    serie::TDaneSerii d;
    d.IntervalType = z.PoleInt(kTpTyp);
    d.Interval_time = z.PoleInt(kTpKrok);
    d.Interval_lkm = z.PoleInt(kTpLkm);
    d.Interval_mh = z.PoleInt(kTpMh);
    d.FinishLkm = z.PoleInt(kTpFinishLkm);
    d.FinishMh = z.PoleInt(kTpFinishMh);
    d.GroupStartTime = z.PoleData(kTpStart);
    d.GroupEndTime = z.PoleData(kTpKoniec);
    return d;
}

void TTerminarzPojazdowLogika::UstawDaneSerii(TZdarzenie &z, const serie::TDaneSerii &d)
{
    z.UstawPole(kTpTyp, d.IntervalType);
    z.UstawPole(kTpKrok, d.Interval_time);
    z.UstawPole(kTpLkm, d.Interval_lkm);
    z.UstawPole(kTpMh, d.Interval_mh);
    z.UstawPole(kTpFinishLkm, d.FinishLkm);
    z.UstawPole(kTpFinishMh, d.FinishMh);
    z.UstawPole(kTpStart, d.GroupStartTime);
    z.UstawPole(kTpKoniec, d.GroupEndTime);
}

// Searches the table from the start and gives the first match, or null. The record stays the
// table's, so the pointer must not be kept after the record is deleted.
TRekBXML_GrafikPoj *TTerminarzPojazdowLogika::RekordWgXID(std::int32_t xid) const
{
    for (int i = 0; i < Tabela.LiczbaRekordow(); ++i)
        if (Tabela.Rekord(i)->XID == xid)
            return Tabela.Rekord(i);
    return nullptr;
}

void TTerminarzPojazdowLogika::zapiszTabele()
{
    Tabela.Zapisz();
}

// Updates the record in memory only; callers follow it with zapiszTabele. An event without a
// record is passed over.
void TTerminarzPojazdowLogika::zapiszZdarzenie(const TZdarzenie &z)
{
    if (TRekBXML_GrafikPoj *r = RekordWgXID(z.PoleInt(kTpXID)))
        ZdarzenieNaRekord(z, *r);
}

void TTerminarzPojazdowLogika::ZdarzenieWstawione(TZdarzenie &z)
{
    if (Ladowanie)
        return;
    // The id, SN and vehicle name are set first, because ZdarzenieNaRekord reads the id and the SN
    // from these fields.
    z.UstawPole(kTpXID, Tabela.NowyIdLokalnyWpisu());
    z.UstawPole(kTpSN, z.Zasob);
    z.UstawPole(kTpPojazd, NazwaPojazduZSN ? NazwaPojazduZSN(z.Zasob) : QString::number(z.Zasob));
    auto r = Tabela.NowyRekord();
    ZdarzenieNaRekord(z, *r);
    Tabela.Dodaj(std::move(r));
    zapiszTabele();
    // Copies made by the series rules are cyclic as well; Generowanie keeps each of them from
    // starting a further series.
    if (z.PoleBool(kTpCykliczny) && !Generowanie) {
        // setting the series number posts a change, which only has to be saved
        StopPoZapisie = true;
        rozpocznijSerie(z);
    }
}

// Called for a new cyclic event and for an existing one that has just become cyclic. It gives the
// event the next free group number, saves it and then generates the other occurrences as copies.
void TTerminarzPojazdowLogika::rozpocznijSerie(TZdarzenie &z)
{
    z.UstawPole(kTpGrupa, m_nastepnaGrupa);
    // After an insertion the change is posted, and ZdarzenieZmienione saves it and clears the
    // flag. When called from ZdarzenieZmienione itself the flag is off, and saving directly avoids
    // entering that handler again.
    if (StopPoZapisie)
        Kalendarz.Zmien(&z);
    else {
        zapiszZdarzenie(z);
        zapiszTabele();
    }
    ++m_nastepnaGrupa;
    // Made only after the group number is set, since it reads the number and copies the event at
    // once; the copies thereby belong to the series.
    CelSerii cel(*this, z);
    Generowanie = true;
    serie::GenerujSerie(DaneSerii(z), z.PoleInt(kTpLicznik), z.PoleInt(kTpMth), cel);
    Generowanie = false;
}

// Saves the edited event first, then decides what else follows: nothing for a posted change of our
// own, a new series for an event that became cyclic, nothing for a single event or a flag of 0,
// and otherwise the rules for the bits set.
void TTerminarzPojazdowLogika::ZdarzenieZmienione(TZdarzenie &z)
{
    if (Ladowanie)
        return;
    zapiszZdarzenie(z);
    zapiszTabele();
    if (StopPoZapisie) {
        // The flag covers one change only; left on, it would make the user's next edit of a series
        // stop after saving.
        StopPoZapisie = false;
        return;
    }
    const std::int32_t grupa = z.PoleInt(kTpGrupa);
    if (z.PoleBool(kTpCykliczny) && grupa == 0) {
        rozpocznijSerie(z);
        return;
    }
    if (grupa == 0)
        return;
    const std::int32_t flaga = z.PoleInt(kTpFlaga);
    if (flaga == 0)
        return;
    CelSerii cel(*this, z);
    // The data is read from the edited event and so holds the user's new values. An earlier end
    // may delete that very event, so `z` must not be used after this call.
    serie::ZastosujZmiane(flaga, DaneSerii(z), cel);
}

void TTerminarzPojazdowLogika::usunRekord(const TZdarzenie &z)
{
    const std::int32_t xid = z.PoleInt(kTpXID);
    TRekBXML_GrafikPoj *r = RekordWgXID(xid);
    if (!r)
        return;
    // An id below 0 skips the request, and the entry goes from the local table only.
    if (xid >= 0) {
        const int s = Tabela.UsunNaSerwerze({r});
        // the record still goes locally; the user must know it stays on the server
        if (s != 200)
            Robocze::Komunikat(QStringLiteral("Błąd usunięcia z serwera ") + QString::number(s),
                               QStringLiteral("Uwaga"));
    }
    // The table deletes by position, so the record's place is looked up first. `r` must not be
    // used after the deletion.
    const int pos = Tabela.PozycjaRekordu(r);
    if (pos >= 0)
        Tabela.Usun(pos);
    zapiszTabele();
}

void TTerminarzPojazdowLogika::ZdarzenieUsuwane(TZdarzenie &z, bool &obsluzone)
{
    if (Ladowanie)
        return;
    // For a single event, or inside a group deletion, only the record is removed here and the
    // calendar goes on to delete the event itself.
    if (z.PoleInt(kTpGrupa) <= 0 || UsuwanieGrupowe) {
        usunRekord(z);
        return;
    }
    CelSerii cel(*this, z);
    // Deletes every occurrence, this one included, and each deletion enters this handler again
    // with UsuwanieGrupowe on. `obsluzone` then tells the calendar that nothing is left to delete.
    serie::UsunSerie(cel, false);
    obsluzone = true;
}

// --- the grid ------------------------------------------------------------------------------------

namespace {

// Describes one grid column. `pole` is set for kind 5 only and is null for the others, so data()
// may follow it only after the other kinds have returned.
struct TTpKolumna
{
    const char *naglowek;
    int rodzaj; // 0 caption, 1 start, 2 end, 3 message, 4 label, 5 field
    const QString *pole;
};

// The position here is the model's column number, so inserting a row renumbers the columns after
// it. The model counts and serves the last 14 like the rest; leaving them out of sight is up to
// the view.
const TTpKolumna kTpKolumny[] = {
        {"Temat", 0, nullptr},
        {"Początek", 1, nullptr},
        {"Koniec", 2, nullptr},
        {"Opis", 3, nullptr},
        {"Kategoria", 4, nullptr},
        {"Pojazd", 5, &kTpPojazd},
        {"Licznik Wykonania", 5, &kTpLicznik},
        {"Koszt Uslugi", 5, &kTpKoszt},
        {"Waluta", 5, &kTpKosztTyp},
        {"Powiadom przed (h)", 5, &kTpCzasPowiad},
        {"Powiadom przed (km)", 5, &kTpLicznikPowiad},
        {"Stan Wykonania", 5, &kTpStan},
        {"Nr Telefonu", 5, &kTpTelefon},
        {"Adres Email", 5, &kTpMail},
        {"Powiadamiaj mailem", 5, &kTpPowiadMail},
        {"Powiadamiaj SMSem", 5, &kTpPowiadSMS},
        {"Wysłano powiadomienie (mail)", 5, &kTpMailWyslano},
        {"Wysłano powiadomienie (SMS)", 5, &kTpSMSWyslano},
        {"Motogodziny", 5, &kTpMth},
        {"Powiadamiaj przed (mth)", 5, &kTpMthPowiad},
        // hidden
        {"XID", 5, &kTpXID},
        {"SN", 5, &kTpSN},
        {"GrupaCykliczna", 5, &kTpGrupa},
        {"Cykliczny", 5, &kTpCykliczny},
        {"GroupStartTime", 5, &kTpStart},
        {"GroupEndTime", 5, &kTpKoniec},
        {"IntervalType", 5, &kTpTyp},
        {"Interval_time", 5, &kTpKrok},
        {"Interval_lkm", 5, &kTpLkm},
        {"Interval_mh", 5, &kTpMh},
        {"FinishLkm", 5, &kTpFinishLkm},
        {"FinishMh", 5, &kTpFinishMh},
        {"ModType", 5, &kTpModType},
        {"ModificationFlag", 5, &kTpFlaga},
};

} // namespace

TTerminarzSiatkaModel::TTerminarzSiatkaModel(TTerminarzPojazdowLogika &logika, QObject *parent)
    : QAbstractTableModel(parent)
    , m_logika(logika)
{
    // The model keeps a reference to the logic and pointers to its events, so the logic must
    // outlive it. The first fill is done by hand, as the signal reports later changes only.
    connect(&logika.Kalendarz, &TKalendarzMagazyn::zmienione, this, &TTerminarzSiatkaModel::Odswiez);
    Odswiez();
}

QStringList TTerminarzSiatkaModel::Naglowki()
{
    QStringList l;
    for (const TTpKolumna &k : kTpKolumny)
        l << QString::fromUtf8(k.naglowek);
    return l;
}

// Builds the row list anew at each change of the calendar, since a deleted event would leave a
// dead pointer in it. Events of a hidden or unknown vehicle get no row. The model reset makes the
// views drop their selection.
void TTerminarzSiatkaModel::Odswiez()
{
    beginResetModel();
    m_wiersze.clear();
    for (int i = 0; i < m_logika.Kalendarz.Liczba(); ++i) {
        TZdarzenie *z = m_logika.Kalendarz.Zdarzenie(i);
        const TZasob *r = m_logika.Kalendarz.ZasobWgId(z->Zasob);
        if (r && r->Widoczny)
            m_wiersze.push_back(z);
    }
    endResetModel();
}

int TTerminarzSiatkaModel::rowCount(const QModelIndex &p) const
{
    // A valid parent means a cell, and cells have no children in a flat table.
    return p.isValid() ? 0 : int(m_wiersze.size());
}

int TTerminarzSiatkaModel::columnCount(const QModelIndex &p) const
{
    return p.isValid() ? 0 : int(std::size(kTpKolumny));
}

// Null for a row outside the list, including the -1 of an invalid index, which data() relies on.
TZdarzenie *TTerminarzSiatkaModel::ZdarzenieWiersza(int row) const
{
    return row >= 0 && row < int(m_wiersze.size()) ? m_wiersze[size_t(row)] : nullptr;
}

QVariant TTerminarzSiatkaModel::data(const QModelIndex &index, int role) const
{
    const TZdarzenie *z = ZdarzenieWiersza(index.row());
    if (!z || index.column() < 0 || index.column() >= int(std::size(kTpKolumny)))
        return {};
    const TTpKolumna &k = kTpKolumny[index.column()];
    // The label column also gives its colour as the decoration, beside the name it shows as text.
    if (role == Qt::DecorationRole && k.rodzaj == 4)
        return z->Etykieta;
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (k.rodzaj) {
    case 0:
        return z->Temat;
    case 1:
        return tpTekstDaty(z->Start);
    case 2:
        return tpTekstDaty(z->Koniec());
    case 3:
        return z->Wiadomosc;
    case 4:
        return m_logika.NazwaEtykiety(z->Etykieta);
    default:
        break;
    }
    // Reached for kind 5 only. The field is found by name, so the columns do not depend on the
    // order of PolaZdarzen(); a name that is not registered gives an empty cell.
    const int i = m_logika.Kalendarz.IndeksPola(*k.pole);
    if (i < 0)
        return {};
    const TypPola typ = m_logika.Kalendarz.Pola()[size_t(i)].Typ;
    const QVariant &v = z->PoleNr(i);
    if (typ == TypPola::Logiczne)
        return v.toBool() ? QStringLiteral("Tak") : QStringLiteral("Nie");
    // The group dates are not set on events loaded outside a series; an invalid value shows as an
    // empty cell rather than as a date of zero.
    if (typ == TypPola::DataCzas)
        return v.isValid() ? tpTekstDaty(v.toDouble()) : QString();
    return v;
}

QVariant TTerminarzSiatkaModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < int(std::size(kTpKolumny)))
        return QString::fromUtf8(kTpKolumny[section].naglowek);
    // Vertical headers, other roles and sections outside the table are left to Qt's default.
    return QAbstractTableModel::headerData(section, o, role);
}
