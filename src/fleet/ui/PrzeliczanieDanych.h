#pragma once

#include "fleet/PrzeliczanieDanychLogika.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TOTestMemo2;

// "Przeliczanie danych": makes the server recalculate the chosen vehicles' months in batches of
// a queue that survives a restart, and locks or unlocks the period for the customers.
class TOTechPrzeliczStyleJazdy : public QWidget
{
    Q_OBJECT
public:
    // `katalog`: the program folder (with "/"); empty for the program's own.
    explicit TOTechPrzeliczStyleJazdy(QWidget *parent = nullptr, const QString &katalog = {});
    ~TOTechPrzeliczStyleJazdy() override;

    TPrzeliczanieDanychLogika Logika;
    // The shared vehicle picker (several vehicles, preselected); replaceable in tests.
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzPojazdy;
    std::function<QString(std::int32_t id)> NazwaPojazdu;

    QLineEdit *ePojazd = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr;
    QCheckBox *cbMeta = nullptr, *cbStyle = nullptr, *cbTrusted = nullptr;
    QComboBox *cbRok = nullptr, *cbMiesOd = nullptr, *cbMiesDo = nullptr;
    QListWidget *lKolejka = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLineEdit *eIlosc = nullptr;
    QTimer Timer1;

    void ePojazdClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Timer1Timer();
    // The list window the checks fill (the program's one, else the window's own).
    TOTestMemo2 *ListaOkno();
    // Whether "Sprawdź" shows the list window modally (off in tests).
    bool PokazModalnie = true;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void przejmijKontrolki();
    void pokazStan();
    qsizetype m_pokazanychLinii = 0;
    TOTestMemo2 *m_lista = nullptr;
};

namespace velmo {
// The factory of the command "Przeliczanie danych".
void registerRecalculationToolWindow();
} // namespace velmo
