//-----------------------------------------------------------------------------
// The product picture of the add-one-product dialog: the photograph of the
// product's picture code from the luminaire database, else the pictogram
// of its application area, else nothing and the no-picture text. Chooses
// and loads the picture on each change of the product and draws it fitted
// into the frame.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

#include "controls/dib.h"

class CDaoDatabase;

// Bitmap resources of the application areas, by area code.
inline constexpr UINT kAreaBitmapArchitectural = 24016;
inline constexpr UINT kAreaBitmapTunnel = 24023;
// The bitmap of an application-area code (upper case), 0 for none.
UINT AreaBitmapId(const std::string& upperAreaCode);

class CProductPicture {
public:
    // What the no-picture text does after an update.
    enum class EText { Unchanged, Hidden, Shown };
    struct SUpdate {
        bool repaint = false;
        EText text = EText::Unchanged;
    };

    void SetFrameSize(int width, int height) {
        m_frameWidth = width;
        m_frameHeight = height;
    }
    int GetFrameWidth() const { return m_frameWidth; }
    int GetFrameHeight() const { return m_frameHeight; }

    // The picture for the current product: settled tells whether housing
    // and distributor are both settled; then pictureCode and areaCode are
    // the current product's. A photograph that cannot be read or decoded
    // leaves the frame empty with the no-picture text, never the picture
    // of the product before. Database errors are dropped here.
    SUpdate Update(CDaoDatabase* database, bool settled, const std::string& pictureCode,
                   const std::string& areaCode);

    // The rectangle the picture is drawn into, centred in the frame: an
    // area pictogram doubled once when smaller than the frame, then halved
    // until it fits; a photograph scaled to touch the frame on one side.
    CRect GetDrawRect() const;
    // Draws the picture into the frame's device context (nothing without one).
    void Draw(CDC* dc);

    const CDib& GetDib() const { return m_dib; }
    bool HasImage() const { return m_dib.GetImageSize() > 0; }
    const std::string& GetShownCode() const { return m_shownCode; }
    // How many times a photograph was read from the database.
    int GetPictureReads() const { return m_pictureReads; }

private:
    // Reads and decodes the photograph of the code; false when there is none.
    bool LoadPhotograph(CDaoDatabase* database, const std::string& code);

    CDib m_dib;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    std::string m_shownCode;
    int m_pictureReads = 0;
};
