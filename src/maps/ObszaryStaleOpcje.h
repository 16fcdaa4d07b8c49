#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The choice of the fixed places the map windows show: the names of "ObszaryStaleWysw.cfg" (one
// per line; no file: every place). One shared instance lives with its dialog, created at
// start-up; every map window hands its list to TOObsl_Obszary::DodajObszaryStale.
class TObszaryStaleOpcjeDane
{
public:
    struct Pozycja
    {
        QString Nazwa;
        bool Zaznaczona = false;
    };

    // The chosen list of the settings file; none when the file is missing.
    void Wczytaj();
    const std::optional<QStringList> &Wybrane() const { return m_wybrane; }

    // On showing: the confirmed flag cleared, the names of the fixed-places file with those of
    // the chosen list checked (every one without a list).
    std::vector<Pozycja> Pokaz();
    // "OK": the checked names become the chosen list and are written to the settings file; false
    // (the list is kept for this run, the user told) when the file could not be written.
    bool Zatwierdz(const QStringList &zaznaczone);
    bool Potwierdzony() const { return m_potwierdzony; }

    static QString Plik(); // "<program folder>ObszaryStaleWysw.cfg"

private:
    std::optional<QStringList> m_wybrane;
    bool m_potwierdzony = false;
};

// The shared instance (nullptr until the start-up has created its dialog).
TObszaryStaleOpcjeDane *obszaryStaleOpcje();
void ustawObszaryStaleOpcje(TObszaryStaleOpcjeDane *dane);

namespace PlikiNazw {
// Names one per line (cp1250, CR LF); empty lines are skipped. False when the file is missing or
// cannot be read.
bool Czytaj(const QString &plik, QStringList &nazwy);
// Written through a temporary file; false when any part of it failed (the old file then stays).
bool Zapisz(const QString &plik, const QStringList &nazwy);
} // namespace PlikiNazw
