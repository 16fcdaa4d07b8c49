#pragma once

#include "fleet/ZaufaneOkresyLogika.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TWprowadzDate;

// "Okresy zaufane": which days of which vehicles are archived ("Arch") or provisionally deleted
// ("Tmp"); hands back the vehicles chosen from the table.
class TOTrustedRAWManage_TabCheck : public QDialog
{
    Q_OBJECT
public:
    TOTrustedRAWManage_TabCheck(std::vector<TRekTRMTC> wiersze, QWidget *parent = nullptr);

    QTableWidget *Ekran = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
    std::vector<std::int32_t> Wynik;

    void Button1Click(); // "Wybierz wszystkie"
    void Button2Click(); // "Wybierz zaznaczone"
    void Button3Click(); // "Zamknij"

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::vector<TRekTRMTC> m_wiersze;
};

// "Zaufane okresy zdarzeń": archives, provisionally deletes, restores or deletes the picked
// vehicles' raw events of a period on the server and follows the job.
class TOTrustedRAWMagane : public QWidget
{
    Q_OBJECT
public:
    explicit TOTrustedRAWMagane(QWidget *parent = nullptr);

    TZaufaneOkresyLogika Logika;
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzPojazdy;
    // Shows the table window modally and reads its choice; replaceable in tests.
    std::function<void(TOTrustedRAWManage_TabCheck &)> PokazTabele;

    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    QProgressBar *pb = nullptr;
    QRadioButton *rbArchiwum = nullptr, *rbUsunTmp = nullptr, *rbPrzywroc = nullptr,
                 *rbUsun = nullptr;
    QTimer Timer1;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Timer1Timer();

private:
    void pokazStan();
};

namespace velmo {
// The factory of the command "Zaufane okresy zdarzeń".
void registerTrustedPeriodsWindow();
} // namespace velmo
