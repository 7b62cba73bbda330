export * from "./constants";
export * from "./helpers";
export { mimeLabel } from "./mimeLabel";
export { formatFileSize } from "./fileSize";
export { customFieldKey } from "./customFieldKey";
