#pragma once

#include <QString>

#include <cstdint>

// The rules of "Podaj nowy login i hasło": the account suffix of sub-account logins and the
// shortest texts accepted. The dialog applies them; the tests drive them directly.
namespace DefLogin {

inline constexpr int kDlugoscPola = 18; // both texts
inline constexpr int kMinLogin = 4, kMinHaslo = 3;

// The login as the dialog shows it in sub-account mode: "@" and the account number appended when
// the number is above 0 and the login holds no "@" yet.
QString LoginPrzyPokazaniu(const QString &login, std::int32_t numerKonta);
// The login after its field is left in sub-account mode: the first "@" and all after it dropped,
// then "@" and the account number appended (unchanged for an account number of 0 or less).
QString LoginPoWyjsciu(const QString &login, std::int32_t numerKonta);
// The message that refuses the two texts ("Zbyt krótki login", "Zbyt krótkie hasło"), empty when
// both are long enough.
QString BladDanych(const QString &login, const QString &haslo);

} // namespace DefLogin
