// The module's home is the journal.
export { default } from "./entries/index";
