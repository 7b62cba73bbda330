import { TemplateMakerPage } from "../../templates/TemplateMakerPage";

export default TemplateMakerPage;
