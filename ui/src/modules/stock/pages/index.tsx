// The module's home is the article list.
export { default } from "./articles/index";
