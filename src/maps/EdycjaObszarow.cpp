/*
 * Holds the editable areas table and carries areas between it, its file, the program-wide table
 * and the server. A new or changed area goes into the own table first, is saved, and may then be
 * exported. The program-wide table is refreshed by reading the file again, so a save has to come
 * before each such reload. Server downloads are merged through one routine, which the older-areas
 * check also uses before it deletes anything. Bit 1 of L1 marks a server area and IDSRV holds its
 * number there.
 */
#include "maps/EdycjaObszarow.h"

#include "maps/Obsl_Obszary.h"

#include "core/ObslXML.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKomunikaty.h"
#include "platform/UiServices.h"
#include "server/DostepXML.h"
#include "server/PolecenieTabel.h"
#include "tables/ObszarySerwera.h"
#include "tables/TabeleWspolne.h"

#include <QLoggingCategory>

using namespace velmo;

TOEdycjaObszarow *OEdycjaObszarow = nullptr;

namespace {

Q_LOGGING_CATEGORY(lcObszary, "velmo.obszary")

const QString kPytanieEksportu
        = QStringLiteral("Obszar musi być obszarem serwerowym. Czy teraz wyekportować go na serwer?");

// The transfer window in area mode over the main session: the prepared file's lines, nothing
// when the user cancelled it or the transfer failed.
std::optional<QList<QByteArray>> pobierzOknemTransmisji(const TCzasyTransmisji &czasy)
{
    TOTransmisjaDanychXML t(nullptr, czasy);
    t.TrybTransmisji = 3;
    t.UstawDostepZSesji();
    t.WynikiPrzejete = true;
    const int wynik = t.ShowModal();
    if (t.Anulowano.load() || wynik != TOTransmisjaDanychXML::WynikOK)
        return std::nullopt;
    return std::move(t.Linie);
}

QByteArray polaczLinie(const QList<QByteArray> &linie)
{
    // The first pass sums the lengths, with two bytes per line ending, so that the text is
    // allocated once.
    QByteArray tekst;
    qsizetype n = 0;
    for (const QByteArray &l : linie)
        n += l.size() + 2;
    tekst.reserve(n);
    for (const QByteArray &l : linie) {
        tekst += l;
        tekst += "\r\n";
    }
    return tekst;
}

} // namespace

TOEdycjaObszarow::TOEdycjaObszarow(QObject *parent, const QString &folder)
    : QObject(parent)
    , m_folder(folder)
{
    setObjectName(QStringLiteral("OEdycjaObszarow"));
    // The table starts unloaded; records come from the file only after a call with true.
    UtworzTabeleObszarow(false);
    // The first instance alive takes the global pointer and later ones leave it; the destructor
    // clears it only for its owner.
    if (!OEdycjaObszarow)
        OEdycjaObszarow = this;
}

TOEdycjaObszarow::~TOEdycjaObszarow()
{
    if (OEdycjaObszarow == this)
        OEdycjaObszarow = nullptr;
}

void TOEdycjaObszarow::UtworzTabeleObszarow(bool wczytaj)
{
    TabelaObszarow = std::make_unique<TOBXML_Obszary>(nullptr, m_folder);
    if (wczytaj)
        TabelaObszarow->WczytajZProstokatami();
}

bool TOEdycjaObszarow::Zapisz()
{
    TabelaObszarow->Sortuj();
    if (TabelaObszarow->ZapiszZUnikalnymiNazwami())
        return true;
    qCWarning(lcObszary) << "the areas table was not written";
    ui().showMessage(QStringLiteral("Nie udało się zapisać tabeli obszarów"), QStringLiteral("Uwaga"));
    return false;
}

void TOEdycjaObszarow::PrzeladujWspolna()
{
    // The new table is filled before it replaces the shared one, so a holder of the old pointer
    // keeps a complete table.
    auto t = std::make_shared<TOBXML_Obszary>(nullptr, m_folder);
    t->WczytajZProstokatami();
    glowny::TabelaObszarow = std::move(t);
}

int TOEdycjaObszarow::StanObszaru(const TRekObszary &r)
{
    // Bit 2 counts only together with bit 1: L1 of 1 gives 1, 3 gives 2, and 2 alone is still
    // local.
    if (!(r.L1 & 1))
        return 0;
    return (r.L1 & 2) ? 2 : 1;
}

QString TOEdycjaObszarow::TekstStanu(const TRekObszary &r)
{
    // a server area changed since its export is still a server area in the list (its own colour)
    return StanObszaru(r) == 0 ? QStringLiteral("Lokalny") : QStringLiteral("Serwerowy");
}

bool TOEdycjaObszarow::WyeksportujObszar(TRekObszary &r, bool zZapewnienia)
{
    const QByteArray rekord = TabelaObszarow->RekordNaTekst(r);
    // Splitting "a\r\nb\r\n" gives "a\r", "b\r" and an empty last item; the steps below reduce
    // that to "a" and "b".
    QList<QByteArray> linie = rekord.split('\n');
    for (QByteArray &l : linie)
        if (l.endsWith('\r'))
            l.chop(1);
    while (!linie.isEmpty() && linie.last().isEmpty())
        linie.removeLast();

    QByteArray odpowiedz;
    ui().setBusyCursor(true);
    int status = PolecenieTabel::SynchronizujObszar(linie, odpowiedz);
    ui().setBusyCursor(false);

    std::int32_t idSerwera = 0;
    if (status == StatusXML::OK) {
        QByteArray v;
        // Stays false when the tag is absent, so a missing, non-numeric or non-positive id all end
        // in the same refusal.
        bool ok = false;
        if (ObslXML::WartoscZnacznika(odpowiedz, "IDSRV", v))
            idSerwera = v.trimmed().toInt(&ok);
        // without a server id the area would be a server area nobody can find on the server
        if (!ok || idSerwera <= 0) {
            qCWarning(lcObszary) << "export answered 200 without a server id";
            idSerwera = 0;
            // A value of its own keeps this case out of the success branch below while the message
            // can still tell it apart.
            status = -1;
        }
    }
    if (status == StatusXML::OK) {
        // The mark and the server id are set before the table takes the id over, and the save
        // comes last so that the file gets all of it.
        r.L1 |= 1;
        r.IDSRV = idSerwera;
        TabelaObszarow->PrzyjmijIdSerwera(r);
        if (zZapewnienia)
            CzasZmianyObszarow = now();
        Zapisz();
        ui().showMessage(QStringLiteral("Obszar został przesłany do serwera"),
                         QStringLiteral("Gotowe"), MessageKind::Information);
        return true;
    }
    if (status == 203) {
        ui().showMessage(QStringLiteral("Brak zezwolenia na dodanie większej liczby obszarów.\n"
                                        "Skontaktuj się z usługodawcą"),
                         QStringLiteral("Uwaga"));
    } else {
        // the 200 without its server id is told as the 200 it was
        const int shown = status == -1 ? StatusXML::OK : status;
        ui().showMessage(QStringLiteral("Wystąpił problem: ") + QString::number(shown),
                         QStringLiteral("Problem"), MessageKind::Error);
    }
    return false;
}

void TOEdycjaObszarow::NowyObszar(const std::vector<MicroPoint> *wierzcholki, double szer1,
                                  double dl1, double szer2, double dl2)
{
    // Without a dialog the default result is 0, so no area is created and only the export mode is
    // reset.
    const TWynikNowegoObszaru d = Dialog ? Dialog() : TWynikNowegoObszaru{};
    std::int32_t idNowego = 0;
    if (d.Wynik == 1 || d.Wynik == 2) {
        auto r = std::make_unique<TRekObszary>();
        TabelaObszarow->InicjujRekord(*r);
        // One above the highest id in use: with 41 as the highest, the new area gets 42.
        r->ID = TabelaObszarow->NajwiekszeId() + 1;
        r->NZ = d.Nazwa.left(TOBXML_Obszary::kNazwa);
        if (wierzcholki) {
            // A polygon keeps its shape in WW alone, and its rectangle corners stay zero.
            r->X1 = r->Y1 = r->X2 = r->Y2 = 0;
            r->WW = *wierzcholki;
        } else {
            // X holds longitudes and Y latitudes, while the parameters come latitude first.
            r->X1 = dl1;
            r->Y1 = szer1;
            r->X2 = dl2;
            r->Y2 = szer2;
        }
        r->KL = d.Kolor;
        r->IK = d.Symbol < 1 ? -10 : d.Symbol;
        r->B1 = 0;
        r->L1 = 0;
        TRekObszary *dodany = TabelaObszarow->Dodaj(std::move(r));
        // Kept as a number because it is needed after the save and the export, when the record is
        // looked up again.
        idNowego = dodany->ID;
        Zapisz();
        // The dialog's box overrides the mode set by the caller, so a mode of 2 no longer asks.
        if (d.Serwerowy)
            TrybEksportuNowego = 1;
        const bool eksport = TrybEksportuNowego == 1
                || (TrybEksportuNowego == 2 && ui().askYesNo(kPytanieEksportu, QStringLiteral("Pytanie")));
        if (eksport) {
            // the save sorted the table: find the record again by its id
            if (TRekObszary *a = TabelaObszarow->ObszarWgId(idNowego)) {
                // A successful export can change the record's ID, and the editor must be opened on
                // the current one.
                if (WyeksportujObszar(*a))
                    idNowego = a->ID;
            }
        }
        PrzeladujWspolna();
    }
    // The mode serves one call only and is cleared after a cancel too.
    TrybEksportuNowego = 0;
    if (d.Wynik == 2) {
        ObszarDoPokazania = idNowego;
        if (Pokaz)
            Pokaz(*this);
    }
}

void TOEdycjaObszarow::NowyObszarWokolPunktu(const QString &nazwa, double szer, double dl)
{
    GeoPoint p;
    p.lat = szer;
    p.lon = dl;
    auto r = std::make_unique<TRekObszary>();
    TabelaObszarow->InicjujRekord(*r);
    r->ID = TabelaObszarow->NajwiekszeId() + 1;
    r->NZ = nazwa.left(TOBXML_Obszary::kNazwa);
    // Each side lies 0.2 km from the point, X1 and Y1 on the negative side, which makes the 0.4 km
    // square.
    r->X1 = Robocze::PrzesunDlugosc(p, -kPolBokuKm);
    r->X2 = Robocze::PrzesunDlugosc(p, kPolBokuKm);
    r->Y1 = Robocze::PrzesunSzerokosc(p, -kPolBokuKm);
    r->Y2 = Robocze::PrzesunSzerokosc(p, kPolBokuKm);
    r->IK = -10;
    r->KL = 0;
    r->L1 = 0;
    TabelaObszarow->Dodaj(std::move(r));
    Zapisz();
    PrzeladujWspolna();
}

int TOEdycjaObszarow::ZapewnijObszarSerwerowy(std::int32_t id, TRekObszary &rekord)
{
    TRekObszary *a = TabelaObszarow->ObszarWgId(id);
    if (!a)
        return 0;
    // Filled before the questions, so the caller has the local area even when the export is
    // declined or fails; an unknown id leaves it untouched.
    rekord = *a;
    if (a->L1 & 1)
        return 1;
    if (!ui().askYesNo(kPytanieEksportu, QStringLiteral("Pytanie")))
        return 0;
    // The true flag makes a successful export also stamp CzasZmianyObszarow.
    if (!WyeksportujObszar(*a, true))
        return 0;
    // Copied again, since the export changed the mark and the ids.
    rekord = *a;
    return (a->L1 & 1) ? 2 : 0;
}

bool TOEdycjaObszarow::PobierzObszaryZSerwera(bool cichy, const QList<QByteArray> *linie)
{
    if (!cichy && !Robocze::Potwierdz())
        return false;
    QList<QByteArray> pobrane;
    // Lines handed in by the caller replace the download, but a call that is not silent still asks
    // for confirmation first.
    if (linie) {
        pobrane = *linie;
    } else {
        // a download that did not arrive is never merged: that would demote every server area
        std::optional<QList<QByteArray>> wynik
                = PobierzPlik ? PobierzPlik() : pobierzOknemTransmisji(CzasyTransmisji);
        if (!wynik)
            return false;
        pobrane = std::move(*wynik);
    }
    if (!cichy) {
        // Lines of nothing but white space count as no areas, so the user decides before an empty
        // list is merged.
        bool pusta = true;
        for (const QByteArray &l : pobrane)
            if (!l.trimmed().isEmpty()) {
                pusta = false;
                break;
            }
        if (pusta
            && !ui().askYesNo(QStringLiteral("Nie uzyskano z serwera żadnych obszarow. Czy kontynuować?"),
                              QStringLiteral("Pytanie")))
            return false;
    }
    const bool ok = ObszarySerwera::ImportujPlikSerwera(*TabelaObszarow, polaczLinie(pobrane));
    if (!ok && !cichy)
        ui().showMessage(QStringLiteral("Nie udało się zapisać tabeli obszarów"), QStringLiteral("Uwaga"));
    if (!cichy)
        PrzeladujWspolna();
    // the windows' area sets read the downloaded areas at their next look
    velmo::mapy::obszaryZmienione();
    return ok;
}

bool TOEdycjaObszarow::Button8Click()
{
    // The editor closes whatever the outcome, a declined confirmation included.
    const bool ok = PobierzObszaryZSerwera(false);
    if (Zamknij)
        Zamknij();
    return ok;
}

bool TOEdycjaObszarow::UsunNaSerwerze(const TRekObszary &r)
{
    // Without a server id there is nothing to address on the server, so a marked area lacking one
    // passes like a local one.
    if (!(r.L1 & 1) || r.IDSRV <= 0)
        return true;
    ui().setBusyCursor(true);
    const int status = PolecenieTabel::UsunObszarZSerwera(r.IDSRV);
    ui().setBusyCursor(false);
    if (status == StatusXML::OK)
        return true;
    ui().showMessage(QStringLiteral("Wystąpił problem z usunięciem obszaru z serwera.\n"
                                    "Nie można kontynuować operacji"),
                     QStringLiteral("Uwaga"));
    return false;
}

bool TOEdycjaObszarow::SaStareObszary() const
{
    // One marked area without a positive server id is enough to start the replacement.
    for (const auto &r : TabelaObszarow->Rekordy)
        if ((r->L1 & 1) && r->IDSRV <= 0)
            return true;
    return false;
}

bool TOEdycjaObszarow::SprawdzStareObszary()
{
    if (!SaStareObszary())
        return false;
    if (!ui().askYesNo(QStringLiteral("Wykryto obszary serwerowe ze starej wersji systemu. Czy "
                                      "zaimportować obszary dla nowej wersji systemu?"),
                       QStringLiteral("Pytanie")))
        return false;
    // download first: a cancelled or failed download keeps the older areas
    const bool ok = PobierzObszaryZSerwera(false);
    if (ok) {
        // The merge has already saved its own result, so this removal needs a second save and
        // reload to reach the file and the program-wide table.
        TabelaObszarow->UsunJesli([](const TRekObszary &r) { return (r.L1 & 1) && r.IDSRV <= 0; });
        Zapisz();
        PrzeladujWspolna();
    }
    if (Zamknij)
        Zamknij();
    return ok;
}
