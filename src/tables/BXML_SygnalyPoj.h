#pragma once

#include "tables/OgolnaBazaXML.h"

#include <atomic>
#include <utility>
#include <vector>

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
    // writer of the file has raised the change generation since this table was made or last
    // read, the table is read again first.
    int IndeksPojazdu(std::int32_t sn);
    // The position of the vehicle's digital input record of that number, -1 when none.
    int DefinicjaWejscia(std::int32_t sn, std::int32_t input);
    // Replaces the vehicle's records by the SYGNAL blocks of a server answer (adding the serial
    // number to each when asked); nothing changes when no block is accepted. Not saved here.
    void ZastapZOdpowiedzi(std::int32_t sn, const QByteArray &answer, bool addSn);
    // The same for many vehicles at once, (serial number, its answer) in order, sorted once at
    // the end: the table ZastapZOdpowiedzi gives vehicle by vehicle, without a sort of the whole
    // table per vehicle (the import of every vehicle's definitions sorted 10,000 times).
    void ZastapZOdpowiedzi(const std::vector<std::pair<std::int32_t, QByteArray>> &odpowiedzi,
                           bool addSn);

    // The change generation of the file: writers that rebuilt it with an object of their own
    // (the server's definitions imported) raise it, any thread. Every reader compares it with
    // the generation it last saw, so that no reader takes the news away from another.
    static void ZglosZmiane() { s_generacja.fetch_add(1); }
    static std::uint64_t Generacja() { return s_generacja.load(); }

    static bool Porownaj(const TRekSygnalyPoj &a, const TRekSygnalyPoj &b);

protected:
    void zapiszRekord(const TRekSygnalyPoj &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekSygnalyPoj> czytajRekord(velmo::LinieBloku block) const override;

private:
    std::vector<std::unique_ptr<TRekSygnalyPoj>>
    rekordyOdpowiedzi(std::int32_t sn, const QByteArray &answer, bool addSn) const;

    std::uint64_t m_generacja = Generacja();
    static std::atomic<std::uint64_t> s_generacja;
};
