#pragma once

#include "costs/ImportObciazenKierowcowLogika.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TOBXML_KierowcyKoszty;

// "Import obciążeń z pliku CSV": a CSV file's rows read into the charges table the charges
// editor hands it, with the start row, the separator, the text mark and the column of each field
// chosen here and each field tried on the preview line. What it reads and parses is
// TImportObciazenKierowcow's; the editor saves the table on its own "Ok".
class TOImportKosztowKierowcy : public QDialog
{
    Q_OBJECT
public:
    enum Pole { kImie = 0, kNazwisko, kTemat, kKwota, kObciazajacy, kUwagi, kLiczbaPol };

    // `tabela` is the editor's (not owned); `folderTabel` the folder of the drivers table
    // (empty: the global state's).
    TOImportKosztowKierowcy(QWidget *parent, TOBXML_KierowcyKoszty &tabela,
                            const QString &folderTabel = QString());
    ~TOImportKosztowKierowcy() override;

    TImportObciazenKierowcow &Logika() { return m_logika; }
    // The controls read as the import and the test buttons take them.
    TImportObciazenKierowcow::TUstawienia Ustawienia() const;

    QLineEdit *ePlik = nullptr;
    QPushButton *bWybierz = nullptr;
    QSpinBox *seWierszPoczatkowy = nullptr;
    QPushButton *bAktualizuj = nullptr;
    QLineEdit *ePodglad = nullptr;
    QGroupBox *gbDekodowanie = nullptr;
    QLineEdit *eSeparator = nullptr, *eZnacznik = nullptr;
    std::array<QLineEdit *, kLiczbaPol> eKolumna{};
    std::array<QPushButton *, kLiczbaPol> bTest{};
    std::array<QLineEdit *, kLiczbaPol> eWynik{};
    QComboBox *cbMiesiac = nullptr;
    QSpinBox *seRok = nullptr;
    QPushButton *bImportuj = nullptr, *bAnuluj = nullptr;

    // The controls' handlers.
    void bWybierzClick();
    // The file's lines read and the preview updated; the error's text shown when it cannot be
    // read (what "Wybierz" does once a file is chosen).
    void WczytajPlik(const QString &plik);
    void bAktualizujClick();
    void bTestClick(int pole);
    void bImportujClick();
    void bAnulujClick();

private:
    void utworzKontrolki();

    TOBXML_KierowcyKoszty &m_tabela;
    TImportObciazenKierowcow m_logika;
};
