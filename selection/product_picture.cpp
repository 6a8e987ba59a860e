//-----------------------------------------------------------------------------
// CProductPicture.
//-----------------------------------------------------------------------------
#include "selection/product_picture.h"

#include <cctype>
#include <cstdint>
#include <exception>
#include <vector>

#include "base/application_area.h"
#include "controls/jpeg_dib.h"
#include "luminaire_products/product_member_recordsets.h"
#include "platform/bitmap.h"

UINT AreaBitmapId(const std::string& upperAreaCode) {
    const ApplicationAreaCode* area = FindApplicationArea(upperAreaCode);
    return area ? kAreaBitmapArchitectural + static_cast<UINT>(area->pictogram) : 0;
}

bool CProductPicture::LoadPhotograph(CDaoDatabase* database, const std::string& code) {
    ++m_pictureReads;
    try {
        std::vector<uint8_t> bytes;
        CRecSetPicture picture(database, code, bytes);
        picture.OpenDefault();
        const bool found = !picture.IsEOF();
        picture.Close();
        return found && LoadJpeg(bytes.data(), bytes.size(), m_dib);
    } catch (const std::exception&) {
        return false;
    }
}

CProductPicture::SUpdate CProductPicture::Update(CDaoDatabase* database, bool settled,
                                                 const std::string& pictureCode,
                                                 const std::string& areaCode) {
    SUpdate result;
    if (!settled) {
        result.repaint = HasImage();
        m_dib.Clear();
        m_shownCode.clear();
        result.text = EText::Hidden;
        return result;
    }
    if (!pictureCode.empty() && pictureCode == m_shownCode)
        return result;
    result.repaint = true;
    if (!pictureCode.empty()) {
        if (LoadPhotograph(database, pictureCode)) {
            result.text = EText::Hidden;
        } else {
            m_dib.Clear();
            result.text = EText::Shown;
        }
        m_shownCode = pictureCode;
        return result;
    }
    m_shownCode.clear();
    std::string upper = areaCode;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const UINT bitmap = upper.empty() ? 0 : AreaBitmapId(upper);
    if (bitmap == 0) {
        m_dib.Clear();
        result.text = EText::Shown;
        return result;
    }
    // The pictograms live for the whole run; the bitmap only refers to them.
    if (const BITMAPINFOHEADER* header = LoadDibResource(bitmap)) {
        m_dib.Attach(const_cast<BITMAPINFOHEADER*>(header), false);
        result.text = EText::Hidden;
    }
    return result;
}

CRect CProductPicture::GetDrawRect() const {
    const CSize size = m_dib.GetSize();
    int w = m_frameWidth;
    int h = m_frameHeight;
    if (m_shownCode.empty() && HasImage()) {
        w = size.cx;
        h = size.cy;
        if (w < m_frameWidth || h < m_frameHeight) {
            w *= 2;
            h *= 2;
        }
        while ((w > m_frameWidth || h > m_frameHeight) && (w > 0 || h > 0)) {
            w /= 2;
            h /= 2;
        }
    } else if (size.cx > 0 && size.cy > 0) {
        const float scale =
            std::min(static_cast<float>(m_frameWidth) / static_cast<float>(size.cx),
                     static_cast<float>(m_frameHeight) / static_cast<float>(size.cy));
        w = static_cast<int>(static_cast<float>(size.cx) * scale);
        h = static_cast<int>(static_cast<float>(size.cy) * scale);
    }
    const int left = (m_frameWidth - w) / 2;
    const int top = (m_frameHeight - h) / 2;
    return CRect(left, top, left + w, top + h);
}

void CProductPicture::Draw(CDC* dc) {
    if (!dc)
        return;
    const CRect rect = GetDrawRect();
    if (HasImage()) {
        if (!m_dib.CreatePalette())
            m_dib.CreateHalftonePalette(dc);
        m_dib.SelectPalette(dc, false);
    }
    m_dib.Draw(dc, rect.left, rect.top, rect.Width(), rect.Height());
}
