#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// One row of the check table "Okresy zaufane": the vehicle (id 0 in the header row), its name,
// the name of its first category and one cell per day of the period (" " nothing known, "A"
// archived, "U" provisionally deleted; the day labels in the header row).
struct TRekTRMTC
{
    std::int32_t Id = 0;
    QString Nazwa;
    QString Kategoria;
    QStringList Dni;
};

// What "Zaufane okresy zdarzeń" does, without the window: the server job over the picked
// vehicles' raw events of a period, its polling, and the check table built from SCANTRUSTEDRAW.
class TZaufaneOkresyLogika
{
public:
    static constexpr int kKoniecZadania = 9999;
    static constexpr int kOkresOdpytywaniaMs = 5000;

    // The server commands, each through a transfer object made for the call; replaceable.
    struct TSerwer
    {
        std::function<QByteArray(const QList<std::int32_t> &ids, int tryb, TDateTime od,
                                 TDateTime do_)>
                ZlecTrustedRAW;                                      // the job id, empty on failure
        std::function<int(const QByteArray &job)> PostepWyznaczania; // 9999 done, 0 on failure
        std::function<QByteArray(TDateTime od, TDateTime do_)> SkanujTrustedRAW;
    };

    TZaufaneOkresyLogika();

    TSerwer Serwer;
    // The vehicle's name ("Brak w bazie" for an unknown one) and the name of its first category
    // (empty for a vehicle not in the base); from the name caches and the vehicle base by default.
    std::function<QString(std::int32_t id)> NazwaPojazdu;
    std::function<QString(std::int32_t id)> KategoriaPojazdu;
    std::function<void(const QString &, const QString &)> Komunikat;

    std::vector<std::int32_t> Wybrane;
    QByteArray IdZadania;
    // the START button and the progress bar as the job leaves them
    QString Przycisk = QStringLiteral("START");
    bool PrzyciskAktywny = true;
    int PostepMax = 100, Postep = 0;
    bool TimerDziala = false;

    // The operation number of the radio buttons: the first checked of "Usuń" (3), "Przywróć
    // usunięte tymczasowo" (2) and "Usuń tymczasowo" (1) decides; none of them is 0.
    static int Tryb(bool usun, bool przywroc, bool usunTymczasowo);
    // "Wybrano: " + the count.
    QString TekstWyboru() const;

    // "START": true when the job runs (the timer is to poll it).
    bool Start(int tryb, TDateTime od, TDateTime do_);
    // One tick of the polling timer.
    void Takt();
    // "Sprawdź": the rows of the check table, header first; nothing when the dates are refused.
    std::optional<std::vector<TRekTRMTC>> Sprawdz(TDateTime od, TDateTime do_);
    // The rows from an answer of SCANTRUSTEDRAW for the days od..do_ (both whole days).
    std::vector<TRekTRMTC> Tabela(const QByteArray &odpowiedz, TDateTime od, TDateTime do_) const;

    // The table window's choices: the ids of every data row, of the data rows within the grid
    // rows gora..dol (the header, grid row 0, never counts).
    static std::vector<std::int32_t> WszystkieZTabeli(const std::vector<TRekTRMTC> &wiersze);
    static std::vector<std::int32_t> ZaznaczoneZTabeli(const std::vector<TRekTRMTC> &wiersze,
                                                       int gora, int dol);

private:
    bool datyDobre(TDateTime od, TDateTime do_);
};
