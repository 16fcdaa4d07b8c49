/*
 * Offers the category names found among the areas, saves the checked ones to three files and sets
 * each ordinary area's visible flag from them. CzytajWybor has to run before Listy if the saved
 * names are to appear checked. Zatwierdz replaces the choice, writes it and applies it to the
 * caller's own area records, held here by reference, so they must outlive this object.
 */
#include "maps/WyborWyswKatObs.h"

#include "core/PolishOrder.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ObszaryStaleOpcje.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <algorithm>

QString TWyborWyswKatObsDane::Plik(int kategoria)
{
    return velmo::programFolder() + QStringLiteral("WyswObsKat%1.txt").arg(kategoria);
}

void TWyborWyswKatObsDane::CzytajWybor()
{
    for (int k = 0; k < 3; ++k)
        PlikiNazw::Czytaj(Plik(k + 1), m_wybor[size_t(k)]); // a missing file: an empty choice
}

namespace {
const QString &kategoria(const TRekObszar &o, int k)
{
    return k == 0 ? o.Kategoria1 : k == 1 ? o.Kategoria2 : o.Kategoria3;
}
} // namespace

std::array<std::vector<TWyborWyswKatObsDane::Pozycja>, 3> TWyborWyswKatObsDane::Listy() const
{
    std::array<std::vector<Pozycja>, 3> listy;
    for (int k = 0; k < 3; ++k) {
        QStringList nazwy;
        for (const auto &o : m_obszary) {
            const QString &n = kategoria(*o, k);
            if (n.isEmpty())
                continue;
            // The list stays sorted, so only the two neighbours of the insertion point are checked
            // for the same name. This relies on comparePolish putting spellings that differ in
            // case side by side. The first spelling met is kept: "Las" followed by "LAS" lists
            // "Las" alone.
            const auto it = std::lower_bound(nazwy.begin(), nazwy.end(), n,
                                             [](const QString &a, const QString &b) {
                                                 return velmo::comparePolish(a, b) < 0;
                                             });
            // names that differ in case only are one name
            const auto rowna = [&](QStringList::iterator i) {
                return i != nazwy.end() && i->compare(n, Qt::CaseInsensitive) == 0;
            };
            if (!rowna(it) && !(it != nazwy.begin() && rowna(std::prev(it))))
                nazwy.insert(it, n);
        }
        for (const QString &n : nazwy)
            listy[size_t(k)].push_back({n, m_wybor[size_t(k)].contains(n, Qt::CaseInsensitive)});
    }
    return listy;
}

void TWyborWyswKatObsDane::UstawWidocznosc(std::vector<std::unique_ptr<TRekObszar>> &obszary,
                                           const std::array<QStringList, 3> &wybor)
{
    const bool wszystko = std::all_of(wybor.begin(), wybor.end(),
                                      [](const QStringList &w) { return w.isEmpty(); });
    for (auto &o : obszary) {
        if (o->Staly())
            continue;
        bool widoczny = wszystko;
        // One match in any category is enough. With "Las" chosen in category 1 and nothing else,
        // an area whose first category is "las" gets 1 and one with "Pole" gets 0, whatever its
        // other categories.
        for (int k = 0; k < 3 && !widoczny; ++k)
            widoczny = wybor[size_t(k)].contains(kategoria(*o, k), Qt::CaseInsensitive);
        o->Widoczny = widoczny ? 1 : 0;
    }
}

bool TWyborWyswKatObsDane::Zatwierdz(const std::array<QStringList, 3> &zaznaczone)
{
    m_wybor = zaznaczone;
    bool zapisane = true;
    for (int k = 0; k < 3; ++k) {
        // A failed write does not stop the loop: the remaining files are still written, and each
        // failure has its own message.
        if (!PlikiNazw::Zapisz(Plik(k + 1), m_wybor[size_t(k)])) {
            zapisane = false;
            velmo::ui().showMessage(QStringLiteral("Nie można zapisać pliku %1.").arg(Plik(k + 1)),
                                    QStringLiteral("Błąd"));
        }
    }
    UstawWidocznosc(m_obszary, m_wybor);
    return zapisane;
}
