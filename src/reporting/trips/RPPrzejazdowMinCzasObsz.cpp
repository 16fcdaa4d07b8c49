/*
 * Loads and saves the minimum stays of areas as text lines matched by key. Loading sorts the keys
 * once and looks up each line by binary search, writing the minutes straight into the areas.
 */
#include "reporting/trips/RPPrzejazdowMinCzasObsz.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/RoboczePliki.h"
#include "core/TextLines.h"
#include "maps/Obsl_Obszary.h"
#include "platform/ProgramFolder.h"

#include <QFile>

#include <algorithm>

namespace RPPrzejazdowMinCzasObsz {

QString Plik()
{
    return velmo::programPath(QStringLiteral("ObszaryMinCzasPobytu.cfg"));
}

QString Klucz(const TRekObszar &o)
{
    // Loading and saving both build the key here; a change to it orphans the lines already stored.
    return QString(o.Nazwa + u' ' + o.Tekst1 + u' ' + o.Tekst2).left(100);
}

void Wczytaj(Obszary &obszary, const QString &plik)
{
    // Done before the file is opened, so without a file the areas keep 5.
    for (auto &o : obszary)
        o->Typ1 = 5;
    // the keys in byte order of their cp1250 texts, each with its area
    std::vector<std::pair<QByteArray, TRekObszar *>> klucze;
    klucze.reserve(obszary.size());
    for (auto &o : obszary)
        klucze.emplace_back(velmo::toCp1250(Klucz(*o)), o.get());
    std::stable_sort(klucze.begin(), klucze.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QFile f(plik.isEmpty() ? Plik() : plik);
    if (!f.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &linia : velmo::splitLines(f.readAll())) {
        const qsizetype a = linia.indexOf(";;");
        if (a < 0)
            continue;
        // In "Baza A B;;15;;7;;" a is 8 and b is 12, so the minutes are the 2 bytes from 10, "15".
        const qsizetype b = linia.indexOf(";;", a + 2);
        if (b < 0)
            continue;
        const QByteArray klucz = linia.left(a);
        const std::int32_t minuty = velmo::strToIntDef(QByteArrayView(linia).sliced(a + 2, b - a - 2), -1);
        // every area of the key takes the value, however many share it
        auto [od, do_] = std::equal_range(klucze.begin(), klucze.end(), std::make_pair(klucz, nullptr),
                                          [](const auto &x, const auto &y) { return x.first < y.first; });
        // A later line with the same key overwrites the earlier value.
        for (auto it = od; it != do_; ++it)
            it->second->Typ1 = minuty;
    }
}

bool Zapisz(const Obszary &obszary, const QString &plik)
{
    QByteArray t;
    // The id is written, but Wczytaj does not read it back.
    for (const auto &o : obszary)
        t += velmo::toCp1250(Klucz(*o)) + ";;" + QByteArray::number(o->Typ1) + ";;"
             + QByteArray::number(o->Id) + ";;\r\n";
    return Robocze::ZapiszPlikCaly(plik.isEmpty() ? Plik() : plik, t);
}

} // namespace RPPrzejazdowMinCzasObsz
