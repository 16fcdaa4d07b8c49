#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Opcje" of the monthly trip report: how rides are classified (the mode) and the maximum stop
// time of the mobile-application mode, kept in `ustawienia.ini` of the report's settings folder.
class TOEV_RaportMies_Opcje : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kLiczbaTrybow = 5;

    explicit TOEV_RaportMies_Opcje(QWidget *parent = nullptr);

    // The settings folder; the file is `ustawienia.ini` in it.
    void SetFolder(const QString &folder);
    QString Plik() const { return m_plik; }
    // The stored mode and the edit's text from the file (mode 2 and "2" when it is missing, and
    // the file written with them).
    void Load();
    // Writes the stored mode and the edit's text as it stands; false when the file could not be
    // written.
    bool Save();
    int Mode() const { return m_tryb; }
    // The minutes edit's current text, what the mobile-application mode reads.
    QString MaksCzasPostoju() const;

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();
    // Checks the minutes edit: the error shown beside it with its icon, or hidden; answers the
    // error ("" when the text is valid).
    QString MaxStopTimeTextEditPropertiesValidate();
    // The error of a minutes text ("" for a whole number of 0 or more).
    static QString BladCzasuPostoju(const QString &tekst);

    QRadioButton *Radio(int tryb) const { return m_radio[std::size_t(tryb)]; }
    QLineEdit *MaxStopTimeTextEdit() const { return m_minuty; }
    QLabel *IkonaBledu() const { return m_ikona; }
    QPushButton *OKBtn() const { return m_ok; }
    QPushButton *CancelBtn() const { return m_anuluj; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    int wybranyTryb() const;
    void pokazTryb(int tryb);

    int m_tryb = 2;
    QString m_folder;
    QString m_plik;
    std::array<QRadioButton *, kLiczbaTrybow> m_radio{};
    QLineEdit *m_minuty = nullptr;
    QLabel *m_ikona = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_anuluj = nullptr;
};
