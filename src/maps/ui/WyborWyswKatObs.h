#pragma once

#include "maps/WyborWyswKatObs.h"

#include <QDialog>

#include <array>

class QListWidget;
class QPushButton;

// "Wybór wyświetlanych obszarów": which categories of a module's areas are shown. Made by
// TOObsl_Obszary::WybierzWyswietlane over the module's areas, shown modally and freed.
class TOWyborWyswKatObs : public QDialog
{
    Q_OBJECT
public:
    explicit TOWyborWyswKatObs(std::vector<std::unique_ptr<TRekObszar>> &obszary,
                               QWidget *parent = nullptr);

    QListWidget *cbKat1 = nullptr, *cbKat2 = nullptr, *cbKat3 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
    TWyborWyswKatObsDane Dane;

    void FormShow();
    void Button1Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::array<QListWidget *, 3> listy() const { return {cbKat1, cbKat2, cbKat3}; }
};
