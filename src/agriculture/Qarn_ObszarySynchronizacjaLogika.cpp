/*
 * Keeps a list of field rows over the shared areas table together with a parallel list of choices,
 * and sends the chosen fields to the server or deletes them. Wypelnij builds the rows and must run
 * before a choice is made; the selection methods then set flags by row index. Eksportuj collects
 * the records through RekordyDoWyslania and passes them on in batches, while Usun gathers server
 * ids, asks the server and only then touches the table. Both finish by bringing the field list up
 * to date and calling Wypelnij again, which drops the choice.
 */
#include "agriculture/Qarn_ObszarySynchronizacjaLogika.h"

#include "agriculture/RolnictwoObliczenia.h"
#include "agriculture/Qarn_RolnEdycjaObszarowLogika.h"
#include "core/RoboczeKomunikaty.h"
#include "platform/UiServices.h"
#include "server/PolecenieTabel.h"

#include <QCoreApplication>

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <unordered_set>

TQarn_ObszarySynchronizacjaLogika::TQarn_ObszarySynchronizacjaLogika(TOBXML_Obszary &tabela, TRekListaPol &lista,
                                                                     TObszarySynchronizacjaLogika::TUslugi uslugi)
    : m_tabela(tabela), m_lista(lista), m_uslugi(uslugi), m_obszary(tabela, uslugi)
{
    // the batches go through the areas synchronisation, which fills in the program's own
    // services; the deletion and the save here use the same ones
    if (!m_uslugi.usun)
        m_uslugi.usun = [](const QList<std::int32_t> &ids) { return PolecenieTabel::UsunObszaryZSerwera(ids); };
    if (!m_uslugi.zapisz)
        m_uslugi.zapisz = [](TOBXML_Obszary &t) { return t.ZapiszZUnikalnymiNazwami(); };
}

// The rows are plain pointers into the table's records, so this must run again after records are
// removed and before the rows are read. It also resizes Wybrane, because the other methods use one
// index for both lists.
void TQarn_ObszarySynchronizacjaLogika::Wypelnij()
{
    m_wiersze.clear();
    for (const auto &r : m_tabela.Rekordy)
        if (!r->R1.isEmpty() && r->R1 != QLatin1String(PolaObszarow::kZnacznikWycinka))
            m_wiersze.push_back(r.get());
    // by name in the Polish order, without regard to case
    QCollator porzadek{QLocale(QLocale::Polish)};
    porzadek.setCaseSensitivity(Qt::CaseInsensitive);
    // The stable sort keeps fields with equal names in their table order.
    std::stable_sort(m_wiersze.begin(), m_wiersze.end(),
                     [&porzadek](const TRekObszary *a, const TRekObszary *b) { return porzadek.compare(a->NZ, b->NZ) < 0; });
    Wybrane.assign(m_wiersze.size(), false);
}

QString TQarn_ObszarySynchronizacjaLogika::TekstRodzaju(std::int32_t l1)
{
    return TObszarySynchronizacjaLogika::TekstRodzaju(TObszarySynchronizacjaLogika::RodzajObszaru(l1));
}

velmo::TColor TQarn_ObszarySynchronizacjaLogika::KolorWiersza(std::int32_t l1)
{
    switch (TObszarySynchronizacjaLogika::RodzajObszaru(l1)) {
    case TObszarySynchronizacjaLogika::Lokalny: return velmo::kolorRGB(255, 251, 240);
    case TObszarySynchronizacjaLogika::Serwerowy: return velmo::kolorRGB(240, 251, 255);
    default: return velmo::kolorRGB(187, 255, 192);
    }
}

// Bit 1 of L1 marks a record held by the server and bit 2 a change made here since; both must be
// set, so L1 = 3 is chosen while 1 and 2 are not.
void TQarn_ObszarySynchronizacjaLogika::ZaznaczNiezsynchronizowane()
{
    for (std::size_t i = 0; i < m_wiersze.size(); ++i)
        Wybrane[i] = (m_wiersze[i]->L1 & 3) == 3;
}

void TQarn_ObszarySynchronizacjaLogika::ZaznaczLokalne()
{
    for (std::size_t i = 0; i < m_wiersze.size(); ++i)
        Wybrane[i] = !(m_wiersze[i]->L1 & 1);
}

void TQarn_ObszarySynchronizacjaLogika::ZaznaczWszystkie(bool wybrane)
{
    Wybrane.assign(m_wiersze.size(), wybrane);
}

int TQarn_ObszarySynchronizacjaLogika::LiczbaWybranych() const
{
    return int(std::count(Wybrane.begin(), Wybrane.end(), true));
}

// The list is refreshed before the search so that the result reflects the table as it is now. The
// callers only test the result for null: a row without an entry in the field list is neither sent
// nor deleted.
RObszOK *TQarn_ObszarySynchronizacjaLogika::wpis(const TRekObszary *pole)
{
    m_tabela.OdswiezListePol(m_lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
    for (const auto &p : m_lista.Pola)
        if (p->Obszar == pole)
            return p.get();
    return nullptr;
}

std::vector<TRekObszary *> TQarn_ObszarySynchronizacjaLogika::RekordyDoWyslania()
{
    std::vector<TRekObszary *> wynik;
    for (std::size_t i = 0; i < m_wiersze.size(); ++i) {
        if (!Wybrane[i] || !wpis(m_wiersze[i]))
            continue;
        wynik.push_back(m_wiersze[i]);
        QString klucz;
        PolaObszarow::CzyPole(*m_wiersze[i], &klucz);
        const int n = Qarn_RolnEdycjaObszarow::LiczbaWycinkow(*m_wiersze[i]);
        // Cut-outs are found by name, built from the field's key and a number from 1. A number
        // with no record is passed over, so a field that states 3 cut-outs but has records for 1
        // and 3 gives three records: itself and those two.
        for (int k = 1; k <= n; ++k) {
            const QString nazwa = PolaObszarow::NazwaWycinka(klucz, k);
            for (const auto &r : m_tabela.Rekordy)
                if (PolaObszarow::CzyWycinek(*r) && r->NZ == nazwa) {
                    wynik.push_back(r.get());
                    break;
                }
        }
    }
    return wynik;
}

int TQarn_ObszarySynchronizacjaLogika::Eksportuj()
{
    if (LiczbaWybranych() == 0)
        return 0;
    const std::vector<TRekObszary *> rekordy = RekordyDoWyslania();
    // n counts cut-outs as well as fields, and so does the total compared with it at the end; the
    // warning's numbers are therefore records, not chosen rows.
    const std::size_t n = rekordy.size();
    velmo::ui().progressShow(QStringLiteral("Trwa synchronizacja..."), int(n / kWielkoscPaczki));
    QCoreApplication::processEvents();
    int razem = 0;
    // With 250 records the batches cover 0-99, 100-199 and 200-249. The cut is made by count
    // alone, so a field and its cut-outs may travel in different batches.
    for (std::size_t start = 0; start < n; start += kWielkoscPaczki) {
        const std::size_t koniec = std::min(n, start + kWielkoscPaczki);
        const std::vector<TRekObszary *> paczka(rekordy.begin() + std::ptrdiff_t(start),
                                                rekordy.begin() + std::ptrdiff_t(koniec));
        int przyjete = 0;
        // A failed batch adds nothing to the total but does not stop the ones after it.
        if (m_obszary.WyslijPaczke(paczka, przyjete))
            razem += przyjete;
        m_tabela.Sortuj();
        velmo::ui().progressStep(1);
        QCoreApplication::processEvents();
    }
    velmo::ui().progressHide();
    m_tabela.OdswiezListePol(m_lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
    Wypelnij();
    if (std::size_t(razem) < n)
        Robocze::KomunikatOkna(0, 0,
                               QStringLiteral("Nie uaktualniono wszystkich obszarów: %1/%2").arg(razem).arg(n),
                               QStringLiteral("Uwaga"));
    return razem;
}

int TQarn_ObszarySynchronizacjaLogika::Usun()
{
    if (LiczbaWybranych() == 0
        || !Robocze::Potwierdz(QStringLiteral("Czy jesteś w pełni świadom konsekwencji swojej decyzji?")))
        return 0;
    QList<std::int32_t> ids;
    for (std::size_t i = 0; i < m_wiersze.size(); ++i) {
        if (!Wybrane[i] || !wpis(m_wiersze[i]))
            continue;
        QString klucz;
        PolaObszarow::CzyPole(*m_wiersze[i], &klucz);
        const int n = Qarn_RolnEdycjaObszarow::LiczbaWycinkow(*m_wiersze[i]);
        for (int k = 1; k <= n; ++k) {
            const QString nazwa = PolaObszarow::NazwaWycinka(klucz, k);
            for (const auto &r : m_tabela.Rekordy)
                if (PolaObszarow::CzyWycinek(*r) && r->NZ == nazwa) {
                    // Only records that have a server id are put in the request.
                    if (r->IDSRV > 0)
                        ids.append(r->IDSRV);
                    break;
                }
        }
        if (m_wiersze[i]->IDSRV > 0)
            ids.append(m_wiersze[i]->IDSRV);
    }
    const int status = m_uslugi.usun(ids);
    // On any status but 200 the method leaves before the table is changed, so the local records
    // and the choice stay as they were.
    if (status != 200) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Błąd: %1").arg(status), QStringLiteral("Error"));
        return status;
    }
    // the first local record of each server id
    std::unordered_set<const TRekObszary *> usuwane;
    // A record already picked is skipped, so an id that occurs twice in the list takes two
    // different records if the table holds two with that id.
    for (const std::int32_t id : ids)
        for (const auto &r : m_tabela.Rekordy)
            if (r->IDSRV == id && !usuwane.count(r.get())) {
                usuwane.insert(r.get());
                break;
            }
    // From here until Wypelnij runs, m_wiersze may still hold pointers to removed records, so the
    // rows must not be read in between.
    m_tabela.UsunJesli([&usuwane](const TRekObszary &r) { return usuwane.count(&r) > 0; });
    m_tabela.Sortuj();
    UsunietoNaSerwerze = 1;
    // A failed save is signalled by a beep only; the removal stays in memory and the server's
    // status is still returned.
    if (!m_uslugi.zapisz(m_tabela))
        velmo::ui().beep();
    m_tabela.ZbudujListePol(m_lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
    Wypelnij();
    return status;
}
