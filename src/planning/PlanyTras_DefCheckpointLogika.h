#pragma once

#include "tables/BXML_PlanyTras.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// The logic of the two "Definicja punktu bazowego" dialogs: the timed one (point kinds, arrival
// and departure with their allowances) and the one of plans without times (area, distance and
// descriptions only). The dialogs hold the controls and copy them in and out of this state;
// tests drive it directly.
class TPlanyTras_DefCheckpointLogika
{
public:
    enum Rodzaj { Startowy = 0, Przelotowy = 1, Koncowy = 2 };
    static constexpr int kOpis = 64;
    static inline const QString kTytul = QStringLiteral("Definicja punktu bazowego");
    static inline const QString kBrakParametrow
            = QStringLiteral("Proszę wprowadzić wszystkie parametry");

    explicit TPlanyTras_DefCheckpointLogika(bool bezCzasow = false)
        : BezCzasow(bezCzasow)
    {}

    const bool BezCzasow;
    std::int32_t IdObszaru = -1;
    QString NazwaObszaru; // Edit1
    bool Zatwierdzono = false;
    int RodzajPunktu = Przelotowy;
    // minutes of the day, nothing for a blank time
    std::optional<int> Przyjazd, Wyjazd;
    QString SpozP = QStringLiteral("30"), SpozK = QStringLiteral("30"),
            MaxDyst = QStringLiteral("0");
    std::array<QString, 3> Opisy;     // the texts of the three description boxes
    std::array<QStringList, 3> Listy; // their entries

    // The area's name of a server id (the name cache by default).
    std::function<QString(std::int32_t)> nazwaObszaru;

    // The boxes' entries: copies of the histories, then the lines of "PlanowanieTras.txt" beside
    // the program, each once ignoring letter case, in order.
    void UstawListyOpisow(const QStringList &h1, const QStringList &h2, const QStringList &h3);
    // The typed texts into the histories, once ignoring letter case, in order.
    void DopiszDoHistorii(QStringList &h1, QStringList &h2, QStringList &h3) const;
    static void DodajDoListyOpisow(QStringList &lista, const QString &linia);
    static void DodajDoHistorii(QStringList &historia, const QString &tekst);

    void UstawRodzajPunktu(int rodzaj);
    bool PrzyjazdWlaczony() const { return BezCzasow ? false : RodzajPunktu != Startowy; }
    bool WyjazdWlaczony() const { return BezCzasow ? false : RodzajPunktu != Koncowy; }

    // A checkpoint whose times are minutes of one day (or -1).
    void WczytajCheckpoint(const TRekBXML_Checkpoint &c);
    TRekBXML_Checkpoint PobierzCheckpoint() const;
    // An area chosen in the picker: a server id above 0 and its name; anything else changes
    // nothing.
    void WybranoObszar(std::int32_t idSerwera);

    // "OK": true when the input is complete and the dialog may close; otherwise the refusal was
    // shown.
    bool Ok();
    // FormShow.
    void Pokazano() { Zatwierdzono = false; }

private:
    QString nazwa(std::int32_t id) const;
};
