#pragma once

#include "reporting/roadcards/EV_KartyDrogowe_Opcje.h"
#include "reporting/ui/output/OptionControls.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QTabWidget;

// The road-card options dialog "Opcje": the pages "Podstawowe" (the four groups of five pairs,
// "Koniec doby", the continuity threshold) and "Wyróżniane dane RQ" (the check list of the
// definitions' names, "Sortuj według czynności", "Domyślnie rozwiń wiersze"). It edits the
// options' controls (`RoadCardOptions::Formularz` with `WpisyRQ` / `ZaznaczoneRQ`), which the
// report's computation reads together with the saved record; the report window owns the options
// and the dialog and shows it modally from its "Opcje" button. Its edit fields and check boxes
// are found by their names in the option controls (`Pola`, `Przelaczniki`).
class TOEV_KartyDrogowe_Opcje : public QDialog, public velmo::OptionControls
{
    Q_OBJECT

public:
    // The controls shown from the options as they are (the window loads them first).
    explicit TOEV_KartyDrogowe_Opcje(velmo::RoadCardOptions &opcje, QWidget *parent = nullptr);

    // Shown modally on the page "Podstawowe". "OK" writes the controls into the options and saves
    // the three files (a failed file is told and the dialog stays open); "Anuluj" and closing
    // reload the files, so the options are as saved. True after "OK".
    bool Pokaz();

    // The controls from the options again (after a template was read into them).
    void OdswiezKontrolki();

    velmo::RoadCardOptions &Opcje() { return m_opcje; }

    // The pages, the check list `cbWyrDaneRQ`, "OK" and "Anuluj".
    QTabWidget *Strony() const;
    QListWidget *ListaRQ() const;
    QPushButton *PrzyciskOK() const;
    QPushButton *PrzyciskAnuluj() const;

protected:
    void showEvent(QShowEvent *event) override;
    // Every close, "OK" included, reloads the files into the options and the controls.
    void done(int result) override;

private:
    void Button1Click(); // "OK"
    // The controls into the options' edited layer.
    void zKontrolek();

    velmo::RoadCardOptions &m_opcje;
    struct Kontrolki;
    Kontrolki *k = nullptr; // owned by the widget tree
};
