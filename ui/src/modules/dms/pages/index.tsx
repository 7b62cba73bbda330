// The module's home is the library.
export { default } from "./main/index";
