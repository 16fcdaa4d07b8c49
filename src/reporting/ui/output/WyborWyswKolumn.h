#pragma once

#include "reporting/output/ColumnChoice.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace velmo {
class GradientPanel;
class OptionTemplates;
} // namespace velmo

// "Wybór wyświetlanych kolumn": the check list of a report's columns (fixed columns checked and
// disabled). It edits its own column choice, or the report's when one is given.
class TOWyborWyswKolumn : public QDialog
{
    Q_OBJECT
public:
    explicit TOWyborWyswKolumn(QWidget *parent = nullptr, velmo::ColumnChoice *choice = nullptr);

    velmo::ColumnChoice &Dane() { return *m_choice; }
    int Wynik = 0; // 1 after "OK": the choice changed and the report rebuilds its grid

    void Wyczysc() { m_choice->Wyczysc(); }
    void DodajKolumne(const QString &nazwa, bool stala = false)
    {
        m_choice->DodajKolumne(nazwa, stala);
    }
    void Wczytaj() { m_choice->Wczytaj(); }
    bool Zapisz() { return m_choice->Zapisz(); }
    bool CzyWidoczna(int indeks) const { return m_choice->CzyWidoczna(indeks); }
    void ZapiszDoSzablonu(velmo::OptionTemplates &s) const { m_choice->ZapiszDoSzablonu(s); }
    bool WczytajZSzablonu(velmo::OptionTemplates &s) { return m_choice->WczytajZSzablonu(s); }

    QListWidget *Lista = nullptr;
    QPushButton *bWszystko = nullptr;
    QPushButton *bNic = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // The list from the choice.
    void wypelnij();
    // "OK": the list into the choice, saved, Wynik 1. "Anuluj": the choice from its file again.
    virtual void OKClick();
    virtual void AnulujClick();

private:
    velmo::ColumnChoice m_own;
    velmo::ColumnChoice *m_choice;
};
