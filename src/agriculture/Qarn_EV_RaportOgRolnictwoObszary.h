#pragma once

#include "agriculture/Qarn_EVObliczenia.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoStrony.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoWejscia.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// The "Obszary" page of the machine-operation report: a branch per field worked with its stays,
// the thirteen figures of each stay with results and a summary line per field; and the implement
// values that the input lines of "Podsumowanie" show under each line.
namespace Qarn_ROgRol_Obszary {

using Qarn_ROgRol_Strony::ListaPobytow;
using Qarn_ROgRol_Strony::TRekRolPodsObszar;

// The implement rows under the input lines of "Podsumowanie", by line position (laid out by
// `Qarn_ROgRol_Wejscia::UstawPrzyrzady`); the fields page adds their values.
using Qarn_ROgRol_Wejscia::TPodsOgWeItemChild;
using WierszePrzyrzadow = Qarn_ROgRol_Wejscia::TPrzyrzadyLinii;

enum PoziomObszaru : int { PoziomPole = 1, PoziomPobyt = 2, PoziomParametr = 3, PoziomSuma = 4 };

// One row of the fields tree.
struct TObszaryItem
{
    int Numer = -1;
    int Poziom = 0;
    QString Podsumowanie; // summary text (level 4) or a parameter's caption (level 3)
    QString Wejscie;      // "Wejście": the stay's input or implement; a parameter's value
    QString Pole, Wjazd, Wyjazd, CzasTrwania, Licznik, Adres;
    const TRekRolPodsObszar *Pobyt = nullptr;
    QString StylTresci, StylGoracy;
    std::vector<TObszaryItem> Dzieci;
};
using DrzewoObszarow = std::vector<TObszaryItem>;

// The captions of the thirteen parameter rows of a stay, in their order.
const QStringList &PodpisyParametrow();
// The field summary text of a header's totals.
QString TekstSumyPola(const TSumyPolaPokrycia &s);

struct TParametryDrzewa
{
    // the whole-period summary whose input-line counters give the implement values
    const TGRekEV_PodsumowanieOgolne *Calosc = nullptr;
    // the implements table's width (cm) of the vehicle's implement of that name, 0 when none
    std::function<std::int32_t(const QString &)> Szerokosc;
    QString FolderLogu;
};

// BudujDrzewoObszarow: the tree from the stay records (headers' totals written into their
// records), then the implement values added into the rows. False when it failed (logged).
bool BudujDrzewoObszarow(ListaPobytow &pobyty, DrzewoObszarow &drzewo, WierszePrzyrzadow &wiersze,
                         const TParametryDrzewa &p);

// The rows in tree order (a node before its children), for the flat list and the exports.
void Splaszcz(const DrzewoObszarow &drzewo, std::vector<const TObszaryItem *> &wynik);

} // namespace Qarn_ROgRol_Obszary
