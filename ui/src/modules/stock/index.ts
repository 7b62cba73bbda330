// The inventory module's public entry: its routes.
export { stockRoute } from "./stockRoute";
