#pragma once

#include "core/RoboczeGeometria.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

struct TRekObszary;
class TOBXML_Obszary;

// Fields and their cut-outs of the farm edition are ordinary records of the areas table, told
// apart by their R1 mark: a field's R1 is "_rol_lvl0|", its key, "|" and its number of
// cut-outs; a cut-out's R1 is exactly "_rol_lvl1" and its name is its field's key, "|" and its
// number. The key is the field's creation moment, "yymmddhhnnsszzz" of the local clock.
namespace PolaObszarow {

inline constexpr char kZnacznikPola[] = "_rol_lvl0";
inline constexpr char kZnacznikWycinka[] = "_rol_lvl1";
// KL of a new field: black at opacity 128; a cut-out's KL is 0.
inline constexpr std::int32_t kKolorNowegoPola = std::int32_t(0x80000000u);
inline constexpr std::int32_t kBezIkony = -10;

// The key of a field created at that moment of the local clock.
QString KluczPola(const QDateTime &czasLokalny);
QString NowyKluczPola();

// "_rol_lvl0|<key>|<n>" and "<key>|<n>".
QString R1Pola(const QString &klucz, int liczbaWycinkow);
QString NazwaWycinka(const QString &klucz, int numer);

// A field: R1 begins with "_rol_lvl0" and splits at "|" into more than two parts; the key is
// the second part.
bool CzyPole(const TRekObszary &r, QString *klucz = nullptr);
// A cut-out: R1 is exactly "_rol_lvl1" (whatever its name holds).
bool CzyWycinek(const TRekObszary &r);
// The key a cut-out's name gives (its first part); false when the name holds no "|".
bool KluczWycinka(const TRekObszary &r, QString &klucz);
// The records the farm edition counts as its own: R1 or R2 not empty.
bool CzyRekordRolniczy(const TRekObszary &r);
// The records an import from the server keeps: R1 holds either mark anywhere.
bool CzyZachowacPrzyImporcie(const TRekObszary &r);

// KL keeps red in the lowest byte and the opacity in the top byte (0xAABBGGRR); drawing works
// in Qt's 0xAARRGGBB. The two differ by bytes 0 and 2.
constexpr std::uint32_t KLNaArgb(std::int32_t kl)
{
    const std::uint32_t v = std::uint32_t(kl);
    return (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
}
constexpr std::int32_t ArgbNaKL(std::uint32_t argb)
{
    return std::int32_t((argb & 0xFF00FF00u) | ((argb & 0xFFu) << 16) | ((argb >> 16) & 0xFFu));
}

// Areas as the windows show them: hectares "%.2f" and square metres "%.2f", "0" for a value of
// 0 or less; the drawing's caption "Powierzchnia: %.2f ha", with 0.00 for 0 or less.
QString TekstHektarow(double metry2);
QString TekstMetrow(double metry2);
QString TekstPowierzchniRysunku(double metry2);

} // namespace PolaObszarow

// The area in square metres of an outline of microdegree vertices (no list or fewer than three
// vertices: 0). The farm edition passes its own formula; the tables know none.
using FunkcjaPowierzchni = double (*)(const std::vector<velmo::MicroPoint> *);

// One entry of the field list: a field with its cut-outs, or a cut-out.
struct RObszOK
{
    QString Klucz;                 // the field key; empty in a cut-out entry
    std::vector<RObszOK> Wycinki;  // the field's cut-outs in table order; empty in a cut-out entry
    TRekObszary *Obszar = nullptr; // the record in the loaded table, not owned
    double Powierzchnia = 0;       // m2 of the record's own outline
    double PowierzchniaNetto = 0;  // a field: less its cut-outs (may be negative); a cut-out: -1
};

// The field list built from one loaded areas table. Its entries point into that table: a load,
// a save or a deletion of records makes it stale (TOBXML_Obszary::ListaPolAktualna) and its
// holder rebuilds it before the next use (TOBXML_Obszary::OdswiezListePol).
struct TRekListaPol
{
    std::vector<std::unique_ptr<RObszOK>> Pola;
    // ids (decimal text) of cut-outs whose field is not in Pola, sorted, without repeats
    QStringList Osierocone;
    // the table the entries point into and its change stamp at the build
    const TOBXML_Obszary *Tabela = nullptr;
    std::uint64_t StanTabeli = 0;
};
