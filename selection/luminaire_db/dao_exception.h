//-----------------------------------------------------------------------------
// The error of the database layer: an engine error number in the manner of
// the Jet engine's numbers, with a text for the log. Callers decide by the
// number (a wrong password is told apart from every other failure).
//-----------------------------------------------------------------------------
#pragma once

#include <stdexcept>
#include <string>

// Engine error numbers the layer reports.
inline constexpr int kDaoErrorNoCurrentRecord = 3021;
inline constexpr int kDaoErrorFileNotFound = 3024;
inline constexpr int kDaoErrorWrongPassword = 3031;
inline constexpr int kDaoErrorFileInUse = 3045;
inline constexpr int kDaoErrorUnknownColumn = 3061;
inline constexpr int kDaoErrorUnknownTable = 3078;
inline constexpr int kDaoErrorItemNotFound = 3265;
inline constexpr int kDaoErrorNotDatabase = 3343;
inline constexpr int kDaoErrorNotOpen = 3420;
inline constexpr int kDaoErrorEngine = 3000;
// A helper program that reads a maker's Jet file is not installed; the
// exception's text is the helper's name.
inline constexpr int kDaoErrorHelperMissing = 3900;

class CDaoException : public std::runtime_error {
public:
    CDaoException(int error, const std::string& text) : std::runtime_error(text), m_error(error) {}

    // The engine error number.
    int GetErrorNumber() const { return m_error; }

private:
    int m_error;
};
