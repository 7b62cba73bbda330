// The developer console for the document endpoints.
export { DevDmsConsole as default } from "../../../../devtools/dmsConsole";
