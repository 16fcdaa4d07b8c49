#pragma once

#include <QDialog>

class QLineEdit;

// The login dialog "Logowanie" (when the stored login is the word "logowanie"): Enter in the login
// moves to the password, Enter in the password closes only when both are filled in. The caller
// reads both texts afterwards, also when the window was closed otherwise.
class TOLoginHaslo : public QDialog
{
    Q_OBJECT
public:
    explicit TOLoginHaslo(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr; // login
    QLineEdit *Edit2 = nullptr; // password, shown as "*"

protected:
    void showEvent(QShowEvent *event) override;
};
