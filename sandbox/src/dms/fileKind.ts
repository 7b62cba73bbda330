// The stand-in server names a document's kind by the program's own rule, so the library's Types
// filter and the server's kind list never disagree.
export { fileKind } from "../../../ui/src/kit/fileKind.js";
