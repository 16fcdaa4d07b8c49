#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QDialog;
class TStronaWynikowROgol;

namespace EV_RaportOgolny {
class TRaport;
}

// The page "Obszary" of the operation report window: the grid `ePobytyObs` of the stays, with
// "Edytuj uwagę" in its menu and on a double click (the note of the current row, kept in the
// report-notes store).
class TStronaObszarowROgol : public QWidget
{
    Q_OBJECT
public:
    explicit TStronaObszarowROgol(EV_RaportOgolny::TRaport &raport, QWidget *parent = nullptr);

    // The rows and the widths again, "Uwagi" stretched to the grid's width.
    void Pokaz();
    // TOEV_RaportOgolny.Edytujuwag1Click (also ePobytyObsDblClick): the note dialog for the grid's
    // current row; after OK the note is in the row and in the store. False when nothing changed.
    bool Edytujuwag1Click();
    // The grid row (1..) under the current row; 0 without one.
    int BiezacyWiersz() const;
    // How the dialog is shown (the window's modal way; tests answer it).
    std::function<int(QDialog &)> PokazDialog;

    TStronaWynikowROgol *ePobytyObs() const { return m_strona; }
    QAction *AkcjaEdytujUwage() const { return m_edytuj; }

private:
    EV_RaportOgolny::TRaport &m_raport;
    TStronaWynikowROgol *m_strona = nullptr;
    QAction *m_edytuj = nullptr;
};
