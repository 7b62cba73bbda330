export * from "./constants";
export * from "./samples";
export * from "./helpers";
export { mimeLabel, fileExtension } from "./mimeLabel";
export { getMimeFamily, mimeFamilies, type MimeFamily, type MimeFamilyStyle } from "./mimeFamily";
export { formatFileSize } from "./fileSize";
export { customFieldKey } from "./customFieldKey";
