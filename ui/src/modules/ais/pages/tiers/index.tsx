export { default } from "../../books/tiers/TiersPage";
