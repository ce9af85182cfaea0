/*
 * Copies the document's state and puts it back, the modified flag last so that the earlier steps
 * cannot disturb it.
 */
#include "app/DocumentSnapshot.h"

#include "app/QmvDoc.h"

CDocumentSnapshot::CDocumentSnapshot(CQmvDoc& doc)
    : m_customisation(doc), m_path(doc.GetPathName()), m_modified(doc.IsModified()) {}

void CDocumentSnapshot::Restore(CQmvDoc& doc) const {
  m_customisation.Restore(doc);
  doc.SetPathName(m_path);
  doc.SetModifiedFlag(m_modified);
}
