export * from "./dmsAtoms";
export { resetDmsStateAtom } from "./resetDmsState";
export * from "./actions";
export { ensureDocsAtom, loadDocsAtom, loadMoreDocsAtom, loadDocumentKindsAtom } from "./documentList";
export { uploadDocumentAtom, uploadStageDelaysMs } from "./upload";
export { setPreviewMaker, emptyPreviewMaker } from "./previewMaker";
export { dmsSettingsAtom, updateDmsSettings, validateUploadFile, readDmsSettings, DEFAULT_DMS_SETTINGS, DMS_SETTINGS_KEY } from "./settings.store";
export type * from "./types";
