#pragma once

#include "events/PodsumowanieOgolne.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TOCacheDanychB;
class TOProgressBar;

// One eco-driving indicator: the score (-1000 = no score), the measured amount and the reference
// amount it was made from.
struct TWskaznikEco
{
    static constexpr double kBrak = -1000;
    double Ocena = kBrak;
    double Wartosc = 0;
    double Odniesienie = 0;
    friend bool operator==(const TWskaznikEco &, const TWskaznikEco &) = default;
};

// The indicators of one vehicle, or of a group with its vehicles.
struct TRekPojazdEco3
{
    std::int32_t SN = 0; // -1 for a group
    std::int32_t IdPojazdu = 0;
    std::int32_t ProcentDanychPojazdu = 0;
    std::int32_t Grupa = 0; // 0 for a vehicle
    std::vector<std::unique_ptr<TRekPojazdEco3>> PojazdyGrupy;
    std::array<TWskaznikEco, 10> Wskazniki{}; // indicators 1..10 at 0..9
    TRekEV_PodsumowanieOgolne Podsumowanie;

    const TWskaznikEco &Wskaznik(int n) const { return Wskazniki[std::size_t(n - 1)]; }
    TWskaznikEco &Wskaznik(int n) { return Wskazniki[std::size_t(n - 1)]; }
};

// The ten eco-driving indicators of vehicles, and of groups of vehicles, from their joined daily
// sums (TOObslEcoDriving3). The report sets the weights, the switch, the names cache and the input
// sums, runs one of the two computations and reads Wyniki.
class TOObslEcoDriving3 : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLiczbaWskaznikow = 10;
    static constexpr int kProgDanych = 70;      // percent of data coverage a score needs above it
    static constexpr std::int32_t kMinDystans = 1000; // metres
    inline static const QString kTekstPostepu = QStringLiteral("Przetwarzanie...");

    explicit TOObslEcoDriving3(QObject *parent = nullptr);
    ~TOObslEcoDriving3() override;

    // The weights as the report's fields hold them: the first pair for vehicles whose TP1 is not
    // 12, the second for TP1 12; a text that is no number takes its default, a pair summing to 0
    // counts as 100 and 0.
    QString WagaOsob1 = QStringLiteral("100"), WagaOsob2 = QStringLiteral("0");
    QString WagaCiez1 = QStringLiteral("100"), WagaCiez2 = QStringLiteral("0");
    // A zero maximum speed or a zero cruise-control distance still gives a score (6 and 10).
    bool LiczBrakWykorzystania = false;
    TOCacheDanychB *CacheDanych = nullptr; // OCacheDanychB when not set
    const std::vector<TRekSumaDzienna2> *SumyWejsciowe = nullptr; // the caller's
    std::vector<std::unique_ptr<TRekPojazdEco3>> Wyniki;

    // One result per vehicle, in the order its sums first come.
    void ObliczDlaPojazdow(TOProgressBar *postep = nullptr);
    // One result per group (IdGrupy of the sums), each holding its vehicles; a group's indicator is
    // the mean of its vehicles' weighted by their whole kilometres.
    void ObliczDlaGrup(TOProgressBar *postep = nullptr);
    // Indicator n (1..10) of a vehicle's summary: the score, with the two amounts.
    double ObliczWskaznik(std::int32_t idPojazdu, const TRekEV_PodsumowanieOgolne &s, int n,
                         double &wartosc, double &odniesienie);
    void Wyczysc();

    // The name the report shows for indicator n.
    static QString NazwaWskaznika(int n);

private:
    struct Wagi
    {
        std::int32_t w1 = 100, w2 = 0;
    };
    Wagi wagi(std::int32_t idPojazdu);
    TOCacheDanychB *cache() const;
    void obliczWszystkie(TRekPojazdEco3 &r);
    void przygotujPostep(TOProgressBar *postep, std::size_t n);
    void krok(TOProgressBar *postep);

    int m_kroki = 0;
};
