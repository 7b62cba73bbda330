// The document library's public entry: the app and other modules use the library only through
// what is exported here.
export { dmsRoute } from "./dmsRoute";
export { registerCapturePreviews } from "./capture/previews/registerPreviews";
export { DocPreview } from "./components/DocPreview";
export { DocViewer } from "./viewer/DocViewer";
export { uploadFailureText } from "./api/uploadFailure";
export { fileToLibraryAtom } from "./state/fileToLibrary";
export { uploadWrite } from "./api/uploadSend";
export { docExtension, filterDocuments, mimeLabel } from "./lib";
export { useCorrespondents } from "./components/useCorrespondents";
export {
  clientsAtom,
  documentsAtom,
  documentsLoadingAtom,
  ensureClientsAtom,
  ensureDocsAtom,
  ensureTagNamesAtom,
  loadDocsAtom,
  resetDmsStateAtom,
  tagNamesAtom,
} from "./state";
export type { DmsClient, DmsDocument } from "./state/types";
