#pragma once

#include "tables/OgolnaBazaXML.h"

#include <atomic>

// The definition of one signal of a vehicle's device as the server describes it: kind and
// number, the names of its two states and a third one, icons and further values of each.
struct TRekSygnalyPoj
{
    std::int32_t SN = 0;
    std::int32_t RJ = 0;  // kind of signal; 1 = digital input
    std::int32_t IDN = 0; // number within the kind (digital inputs 1 to 32)
    std::int32_t O0 = 0, O1 = 0, OS = 0;
    QString N0, N1, NS; // names of state 0, state 1 and the third column, 20 each
    std::int32_t I0 = 0, I1 = 0, IS = 0; // icons
    std::int32_t A0 = 0, A1 = 0, AS = 0;
};

// "SygnalyPoj.xml", tag "SYGNALP" (the server sends "SYGNAL" blocks), sorted by SN, RJ, IDN.
class TOBXML_SygnalyPoj : public velmo::RecordTable<TRekSygnalyPoj>
{
public:
    explicit TOBXML_SygnalyPoj(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kNazwa = 20;

    // The 0-based position of the vehicle's first record in list order, -1 without one; when a
    // writer of the file has set the reload flag, the table is read again first.
    int IndeksPojazdu(std::int32_t sn);
    // The position of the vehicle's digital input record of that number, -1 when none.
    int DefinicjaWejscia(std::int32_t sn, std::int32_t input);
    // Replaces the vehicle's records by the SYGNAL blocks of a server answer (adding the serial
    // number to each when asked); nothing changes when no block is accepted. Not saved here.
    void ZastapZOdpowiedzi(std::int32_t sn, const QByteArray &answer, bool addSn);

    // Set by writers that rebuilt the file with an object of their own; any thread.
    std::atomic<bool> DoPrzeladowania{false};

    static bool Porownaj(const TRekSygnalyPoj &a, const TRekSygnalyPoj &b);

protected:
    void zapiszRekord(const TRekSygnalyPoj &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekSygnalyPoj> czytajRekord(velmo::LinieBloku block) const override;
};
